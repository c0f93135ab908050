# Where an installed Quobrint lives: the two programs in bin/, everything else
# under share/ where a Debian desktop looks for it, and a .deb made by cpack.
include(GNUInstallDirs)

set(QUOBRINT_APP_ID org.quobrint.Quobrint)
# Folders made by the install get the modes Debian expects, whatever the
# builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS quobrint quobrint-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/QUOBRINT.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/quobrint)
# The classic patterns the new design from a template starts from.
install(FILES ${QUOBRINT_PATTERNS} DESTINATION ${CMAKE_INSTALL_DATADIR}/quobrint/patterns)
install(FILES ${CMAKE_SOURCE_DIR}/data/${QUOBRINT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${QUOBRINT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/${QUOBRINT_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QUOBRINT_APP_ID}.xml)
# File managers draw a design's fly as its icon through the renderer.
install(FILES ${CMAKE_SOURCE_DIR}/data/${QUOBRINT_APP_ID}.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
# The program's own icon, the vice, is the desktop's icon too.
install(FILES ${CMAKE_SOURCE_DIR}/src/resources/vice.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUOBRINT_APP_ID}.svg)

# Manual pages, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages)
foreach(page quobrint.1 quobrint-render.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/data/${page} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${page} VERBATIM)
  list(APPEND man_pages ${out})
endforeach()
add_custom_target(quobrint_man ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's revision: the changelog's newest entry must be for this
# version, so that a new version cannot go out without one.
set(QUOBRINT_DEB_RELEASE 1)
file(STRINGS ${CMAKE_SOURCE_DIR}/data/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quobrint \\(${PROJECT_VERSION}-${QUOBRINT_DEB_RELEASE}\\) ")
  message(FATAL_ERROR "data/changelog starts with '${changelog_top}': "
                      "add an entry for ${PROJECT_VERSION}-${QUOBRINT_DEB_RELEASE} on top")
endif()

# The licence, as Debian's machine-readable copyright file, made from LICENSE
# so that its text is written once.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^.*Copyright \\(c\\) ([^\n]*)\n+" "" license_body "${license_text}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license_text}")
set(license_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" license_body "${license_body}")
string(REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REPLACE "\n" "\n " license_body "${license_body}")
file(WRITE ${CMAKE_BINARY_DIR}/doc/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quobrint
Upstream-Contact: The Quobrint developers <developers@quobrint.org>
Source: https://quobrint.org/

Files: *
Copyright: ${license_holder}
License: Expat
 ${license_body}
")
set(changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/data/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/changelog VERBATIM)
add_custom_target(quobrint_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quobrint)
install(FILES ${CMAKE_SOURCE_DIR}/data/quobrint.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quobrint)

set(CPACK_PACKAGE_NAME quobrint)
set(CPACK_PACKAGE_VENDOR "The Quobrint developers")
set(CPACK_PACKAGE_CONTACT "The Quobrint developers <developers@quobrint.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan artificial fishing flies on a hook")
set(CPACK_PACKAGE_DESCRIPTION "Quobrint is a drawing program for fly tiers: hackles, bodies and tails
are dragged onto a hook on a grid board in chosen colours, kept as a list of
steps in tying order, and saved to .qrw design files. Japanese interface.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quobrint)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUOBRINT_DEB_RELEASE})
# Installed without their symbols, and with the control files' modes Debian
# expects whatever the builder's umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the libraries alone do not name them: the window
# system plugins, and the fonts the windows are laid out in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
