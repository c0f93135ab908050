# The sources are listed by hand, so that the build says exactly what it
# builds and a stray file in a folder changes nothing. What a hand-written
# list can get wrong is a new file left out of it: a test never built, a
# source never compiled. quobrint_require_listed() stops the configuration
# when a file matching the patterns (relative to the current source folder)
# is in none of the lists given.
function(quobrint_require_listed patterns)
  set(listed)
  foreach(list_name ${ARGN})
    foreach(f ${${list_name}})
      get_filename_component(f "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND listed "${f}")
    endforeach()
  endforeach()
  set(globs)
  foreach(p ${patterns})
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${p}")
  endforeach()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
  foreach(f ${found})
    if(NOT f IN_LIST listed)
      file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${f}")
      message(FATAL_ERROR "${shown} is in no source list of ${CMAKE_CURRENT_LIST_FILE}: add it there")
    endif()
  endforeach()
endfunction()
