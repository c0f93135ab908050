#!/usr/bin/env bash
# The Windows build, made on Debian 12 with mingw-w64.
#
#   scripts/windows.sh [all]         everything below: Qt (once), Quobrint
#                                    in build-windows/, the staged programs and
#                                    build-windows/Quobrint-VERSION-setup.exe
#   scripts/windows.sh qt            install the Debian packages it needs and
#                                    build Qt for Windows once into the cache
#   scripts/windows.sh build [CMAKE-OPTION...]
#                                    build quobrint.exe and quobrint-render.exe
#                                    in build-windows/
#   scripts/windows.sh stage DIR EXE...
#                                    copy the programs into DIR with every DLL
#                                    and Qt plugin they load, the help file,
#                                    the fallback fonts, the licence and icon
#   scripts/windows.sh installer DIR OUT.exe VERSION
#                                    make the NSIS installer of a staged DIR
#   scripts/windows.sh check-installer SETUP.exe
#                                    install it silently under Wine, check
#                                    what it registered, uninstall, check
#                                    that nothing is left
#   scripts/windows.sh test          build with the tests and run them under
#                                    Wine, check the installer and the program
#                                    on a display (check-program)
#   scripts/windows.sh check-program STAGE [LINUX_PROGRAM]
#                                    start the staged quobrint.exe under Wine
#                                    on Xvfb, find its board, close it, check
#                                    its settings file (against Linux's)
#   scripts/windows.sh run QT EXE [ARG...]
#                                    run a cross-built program under Wine with
#                                    that Qt's DLLs, offscreen (ctest's emulator)
#   scripts/windows.sh prefix        print the cached Qt's folder (built first
#                                    when missing)
#
# Qt is built from Debian's own qt6-base source, with the host tools of
# qt6-base-dev-tools (the same version), into
# ${XDG_CACHE_HOME:-~/.cache}/quobrint-windows/qt-VERSION-KEY, where KEY is
# taken from the source's version, the options below and the toolchain file:
# change one and the next run builds a new Qt in place of the old one. The first
# build takes long (see the README); later runs find it and take seconds.
#
# QUOBRINT_JOBS sets the build's jobs (default: the cores, at most 8); the
# build runs under nice (QUOBRINT_NICE, default 10), as the machine is
# usually shared. QUOBRINT_WINDOWS_BUILD names the build folder (default
# build-windows/), QUOBRINT_LINUX_BUILD the Linux build that `test` compares
# pictures and settings with (default build/, built as needed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
QT_VERSION=6.4.2
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quobrint-windows
cores=$(nproc)
jobs=${QUOBRINT_JOBS:-$((cores < 8 ? cores : 8))}
triple=x86_64-w64-mingw32

PACKAGES=(
  # the cross compiler (posix threads), its binutils for objdump and windres
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # Qt's build, with the Linux host tools of the same version
  cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools
  # the installer, and Wine to run and test what was built (with its own
  # fonts, which draw the frames' buttons)
  nsis wine wine64 fonts-wine
  # zlib for Windows (pictures' compressed streams)
  libz-mingw-w64-dev
  # icon renditions without QtSvg, and the fallback font the installer ships
  librsvg2-bin icoutils fonts-ipafont-gothic
  # the Windows platform on a virtual display
  xvfb xauth x11-utils imagemagick openbox xdotool wmctrl
)

# What Quobrint uses of Qt and nothing else, to keep the first build short:
# Core, Gui, Widgets, PrintSupport, Network (local sockets) and Test; the
# windows, offscreen and minimal platforms; the Fusion and Windows styles,
# which are built into Widgets (not the Vista style's plugin, nor the Direct2D
# platform, which needs only its own switch off: the Direct2D feature itself
# also carries the DirectWrite font engine that printing uses). Debian's source lacks the tablet (wintab)
# sources, so tablet events are off. Without OpenGL the 6.4 Windows platform
# plugin does not build, so it stays, loaded at run time (dynamic).
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DINPUT_opengl=dynamic
  -DFEATURE_tabletevent=OFF
  -DFEATURE_pkg_config=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF
  -DFEATURE_networklistmanager=OFF -DFEATURE_tuiotouch=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_style_windowsvista=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
)

die() { echo "windows.sh: $*" >&2; exit 1; }

install_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Qt's source comes through `apt-get source`, which needs deb-src entries: one
# is added beside each Debian entry the machine already has.
enable_sources() {
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:' && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    case $f in *-src.sources) continue ;; esac
    sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' \
      | $sudo tee "${f%.sources}-src.sources" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb http' /etc/apt/sources.list; then
    grep '^deb http' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | $sudo tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $sudo apt-get update -qq
  apt-cache showsrc qt6-base | grep -q '^Version:' || die "no source package for qt6-base"
}

# The Debian version of the source that `apt-get source` gives, which must be
# the version of the host tools.
source_version() {
  apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -1
}

qt_key() {
  { echo "$QT_VERSION $(source_version)"; printf '%s\n' "${QT_OPTIONS[@]}"
    cat "$root/cmake/mingw-w64-x86_64.cmake"; } | sha256sum | cut -c1-12
}

qt_prefix() { echo "$cache/qt-$QT_VERSION-$(qt_key)"; }

build_qt() {
  install_packages
  enable_sources
  local srcver prefix
  srcver=$(source_version)
  case $srcver in "$QT_VERSION"+*) ;; *) die "qt6-base source is $srcver, not $QT_VERSION" ;; esac
  local toolsver
  toolsver=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  [ "$toolsver" = "$srcver" ] || die "host tools are $toolsver, the source $srcver: the same version is needed"
  prefix=$(qt_prefix)
  if [ -f "$prefix/.built" ]; then
    echo "Qt $QT_VERSION for Windows: $prefix"
    return
  fi
  local src="$cache/src/qt6-base-$srcver"
  if [ ! -f "$src/.unpacked" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq "qt6-base=$srcver" >/dev/null 2>&1) || die "apt-get source qt6-base failed"
    touch "$src/.unpacked"
  fi
  local tree
  tree=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
  [ -n "$tree" ] || die "no unpacked source under $src"

  # One Qt in the cache: what an earlier run left half built or built with
  # other options goes.
  local old
  for old in "$cache"/qt-*; do
    [ -e "$old" ] && [ "$old" != "$prefix" ] && rm -rf "$old"
  done
  rm -rf "$prefix" "$prefix.build"
  mkdir -p "$prefix"
  # The toolchain file is kept with the Qt it built: Qt's own toolchain file
  # (lib/cmake/Qt6/qt.toolchain.cmake) loads it from there, wherever the
  # checkout is later.
  cp "$root/cmake/mingw-w64-x86_64.cmake" "$prefix/"
  printf '%s\n' "qt6-base $srcver" "${QT_OPTIONS[@]}" >"$prefix/options.txt"
  echo "Building Qt $QT_VERSION for Windows into $prefix with $jobs jobs (once)"
  local start=$SECONDS
  cmake -S "$tree" -B "$prefix.build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${QT_OPTIONS[@]}" >"$prefix.configure.log" 2>&1 \
    || { tail -40 "$prefix.configure.log"; die "Qt's configuration failed (log: $prefix.configure.log)"; }
  nice -n "${QUOBRINT_NICE:-10}" cmake --build "$prefix.build" -j "$jobs" >"$prefix.build.log" 2>&1 \
    || { tail -40 "$prefix.build.log"; die "Qt's build failed (log: $prefix.build.log)"; }
  cmake --install "$prefix.build" >/dev/null
  rm -rf "$prefix.build" "$prefix.configure.log" "$prefix.build.log"
  echo "$((SECONDS - start))" >"$prefix/.built"
  echo "Qt $QT_VERSION for Windows built in $((SECONDS - start)) s: $prefix"
}

# --- Staging: what the programs need beside them -----------------------------

# mingw-w64 cannot run windeployqt, so the DLLs are found the way Windows finds
# them: the imports of each PE file (objdump -p), followed recursively, looked
# up in Qt's bin/, the compiler's runtime and mingw's own libraries. Whatever is
# in none of them must be a DLL of Windows itself, which Wine's copy of the
# system folder tells, or one of its API sets (api-ms-*, ext-ms-*: names that
# Windows maps onto its own DLLs); anything else stops the staging.
QT_PLUGINS=(platforms/qwindows.dll platforms/qoffscreen.dll)
dll_dirs() {
  local qt=$1
  echo "$qt/bin"
  dirname "$($triple-g++-posix -print-libgcc-file-name)"
  echo "/usr/$triple/lib"
}
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

pe_imports() { $triple-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

find_dll() {
  local name=$1 dir hit
  shift
  for dir in "$@"; do
    hit=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit 2>/dev/null)
    [ -n "$hit" ] && { echo "$hit"; return 0; }
  done
  return 1
}

stage() {
  local dest=${1:?usage: windows.sh stage DIR EXE...}
  shift
  [ $# -gt 0 ] || die "usage: windows.sh stage DIR EXE..."
  local qt
  qt=$(qt_prefix)
  [ -f "$qt/.built" ] || die "no Qt for Windows yet: run scripts/windows.sh qt"
  mapfile -t dirs < <(dll_dirs "$qt")
  mkdir -p "$dest"
  local queue=() f p
  for f in "$@"; do
    cp "$f" "$dest/"
    queue+=("$dest/$(basename "$f")")
  done
  for p in "${QT_PLUGINS[@]}"; do
    [ -f "$qt/plugins/$p" ] || die "Qt has no plugin $p"
    mkdir -p "$dest/$(dirname "$p")"
    cp "$qt/plugins/$p" "$dest/$p"
    queue+=("$dest/$p")
  done
  local -A seen=()
  local dll lower hit
  while [ ${#queue[@]} -gt 0 ]; do
    f=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
      lower=${dll,,}
      [ -n "${seen[$lower]:-}" ] && continue
      seen[$lower]=1
      case $lower in api-ms-win-*|ext-ms-win-*) continue ;; esac
      if hit=$(find_dll "$dll" "${dirs[@]}"); then
        cp "$hit" "$dest/"
        queue+=("$dest/$(basename "$hit")")
      elif ! find_dll "$dll" "$system_dlls" >/dev/null; then
        die "$(basename "$f") needs $dll, which is neither shipped nor part of Windows"
      fi
    done < <(pe_imports "$f")
  done
  # Stripped: the DLLs come with their symbols, which nobody needs installed.
  find "$dest" \( -iname '*.dll' -o -iname '*.exe' \) -exec $triple-strip --strip-unneeded {} +

  cp "$root/docs/QUOBRINT.hlp" "$dest/"
  # The templates, beside the program as in a build tree.
  mkdir -p "$dest/patterns"
  cp "$root"/data/patterns/*.qrw "$dest/patterns/"
  # The faces the windows name are Windows' own; where they are missing the
  # program falls back to IPA Gothic, whose licence allows shipping it with
  # its licence text.
  mkdir -p "$dest/fonts"
  cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$dest/fonts/"
  sed 's/$/\r/' /usr/share/doc/fonts-ipafont-gothic/copyright >"$dest/fonts/IPA_Font_License.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$dest/LICENSE.txt"
  make_icon "$root/src/resources/vice.svg" "$dest/quobrint.ico"
}

# A Windows icon with the sizes Explorer asks for, from the program's SVG.
make_icon() {
  local svg=$1 ico=$2 tmp size pngs=()
  tmp=$(mktemp -d)
  for size in 16 24 32 48 64; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/$size.png"
    pngs+=("$tmp/$size.png")
  done
  # The large one is kept as PNG inside the icon, as Windows Vista and later
  # read it, rather than a bitmap of a quarter megabyte.
  rsvg-convert -w 256 -h 256 "$svg" -o "$tmp/256.png"
  pngs+=(-r "$tmp/256.png")
  icotool -c -o "$ico" "${pngs[@]}"
  rm -rf "$tmp"
}

# --- The installer ------------------------------------------------------------

# Writes the File lines of every staged file and, for the uninstaller, the
# Delete lines of the same files and the RMDir lines of their folders, the
# deepest first.
nsis_lists() {
  local stage=$1 install=$2 uninstall=$3 dir f rel
  : >"$install"
  : >"$uninstall"
  while read -r dir; do
    rel=${dir#.}
    rel=${rel#/}
    echo "SetOutPath \"\$INSTDIR${rel:+\\${rel//\//\\}}\"" >>"$install"
    while read -r f; do
      case $f in *[\"\$\`]*) die "a staged name NSIS cannot quote: $f" ;; esac
      echo "File \"$stage/${f#./}\"" >>"$install"
      f=${f#./}
      echo "Delete \"\$INSTDIR\\${f//\//\\}\"" >>"$uninstall"
    done < <(cd "$stage" && find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
  done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
  echo 'SetOutPath "$INSTDIR"' >>"$install"
  while read -r dir; do
    dir=${dir#./}
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$uninstall"
  done < <(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
}

installer() {
  local stage=${1:?usage: windows.sh installer DIR OUT.exe VERSION} out=${2:?} version=${3:?}
  stage=$(cd "$stage" && pwd)
  local f
  for f in quobrint.exe LICENSE.txt quobrint.ico; do
    [ -f "$stage/$f" ] || die "the stage lacks $f"
  done
  local lists
  lists=$(mktemp -d)
  nsis_lists "$stage" "$lists/install.nsh" "$lists/uninstall.nsh"
  mkdir -p "$(dirname "$out")"
  out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
  makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DVERSION="$version" -DOUTFILE="$out" \
    -DFILES="$lists/install.nsh" -DUNFILES="$lists/uninstall.nsh" \
    "$root/packaging/windows/quobrint.nsi" || { rm -rf "$lists"; die "makensis failed"; }
  rm -rf "$lists"
  echo "installer: $out ($(du -k "$out" | cut -f1) KiB)"
}

# --- Wine ------------------------------------------------------------------------

# The fonts the offscreen platform reads under Wine (it reads one folder,
# QT_QPA_FONTDIR): those the Linux tests find, IPA Gothic and Liberation.
# With "latin" as the second argument, Liberation alone: a Windows without
# Japanese faces.
test_fonts() {
  local dir=$1 f japanese=/usr/share/fonts/opentype/ipafont-gothic/*.ttf
  [ "${2:-}" = latin ] && japanese=
  mkdir -p "$dir"
  for f in $japanese /usr/share/fonts/truetype/liberation/*.ttf; do
    [ -e "$f" ] && ln -sf "$(readlink -f "$f")" "$dir/$(basename "$f")"
  done
}

# ctest's emulator for the cross build: runs a Windows program under Wine
# with the DLLs of the Qt it was built with and of the compiler's runtime,
# on the offscreen platform. Wine hands a Windows program no QT_* variable of
# Linux's, only those spelt WINEQT_*; and Qt's test log written to a pipe
# reaches nobody under Wine, so a test's log goes to a file shown after it.
# The Windows name of a Linux path, by the prefix's Z: drive (the whole
# file system). Worked out here rather than by winepath, which is a Wine
# process of its own: on a loaded machine Wine at times starts none, and
# a test's arguments then came out empty.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

run_under_wine() {
  local qt=${1:?usage: windows.sh run QT EXE [ARG...]} exe=${2:?}
  shift 2
  local build
  build=$(cd "$(dirname "$exe")" && pwd)
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
  export WINEPREFIX=${QUOBRINT_WINEPREFIX:-$build/wine} WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/system.reg" ] || die "no Wine prefix at $WINEPREFIX (scripts/windows.sh test makes it)"
  local runtime
  runtime=$(dirname "$($triple-g++-posix -print-libgcc-file-name)")
  export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path "/usr/$triple/lib")"
  export WINEQT_QPA_PLATFORM=${WINEQT_QPA_PLATFORM:-offscreen}
  # QUOBRINT_WINE_FONTS=latin (a test's environment): no Japanese face.
  local fonts=$build/fonts${QUOBRINT_WINE_FONTS:+-$QUOBRINT_WINE_FONTS}
  [ -d "$fonts" ] || test_fonts "$fonts" "${QUOBRINT_WINE_FONTS:-}"
  export WINEQT_QPA_FONTDIR
  WINEQT_QPA_FONTDIR=$(windows_path "$fonts")
  case $(basename "$exe") in
    test_*)
      local log status
      log=$(mktemp --suffix=.txt)
      status=0
      wine "$exe" -o "$(windows_path "$log"),txt" "$@" || status=$?
      cat "$log"
      rm -f "$log"
      return $status
      ;;
    *) exec wine "$exe" "$@" ;;
  esac
}

# A Wine prefix of its own in DIR, made without a window or a question: no
# Mono or Gecko download offers (mscoree and mshtml off), no debug chatter,
# and wineboot waited for by asking the server, not by sleeping.
wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}

# Installs SETUP.exe silently into a fresh prefix, checks the files, the Start
# menu entry and the registry, uninstalls silently and checks that all of it
# is gone.
check_installer() {
  local setup=${1:?usage: windows.sh check-installer SETUP.exe}
  setup=$(cd "$(dirname "$setup")" && pwd)/$(basename "$setup")
  local work status=0
  work=$(mktemp -d)
  wine_prefix "$work/prefix"
  fail() { echo "FAIL: $*" >&2; status=1; }
  local dir="$WINEPREFIX/drive_c/Program Files/Quobrint"
  local menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quobrint.lnk"
  wine "$setup" /S >/dev/null 2>&1 || fail "the silent install failed"
  wineserver -w
  local f
  for f in quobrint.exe uninstall.exe Qt6Core.dll platforms/qwindows.dll LICENSE.txt quobrint.ico; do
    [ -f "$dir/$f" ] || fail "installed folder lacks $f"
  done
  [ -f "$menu" ] || fail "no Start menu entry"
  reg() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
  reg 'HKLM\Software\Classes\.qrw' /ve | grep -q 'REG_SZ[[:space:]]*Quobrint.Design$' || fail ".qrw is not Quobrint.Design"
  reg 'HKLM\Software\Classes\Quobrint.Design\shell\open\command' /ve \
    | grep -qF '"C:\Program Files\Quobrint\quobrint.exe" "%1"' || fail "no open command for .qrw"
  reg 'HKLM\Software\Classes\Quobrint.Design\DefaultIcon' /ve \
    | grep -qF 'C:\Program Files\Quobrint\quobrint.ico' || fail "no icon for .qrw"
  reg 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quobrint' /v UninstallString \
    | grep -qF 'uninstall.exe' || fail "not listed among the installed programs"
  # The uninstaller copies itself away and returns at once; the server says
  # when it is done.
  wine "$dir/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall failed"
  wineserver -w
  [ ! -e "$dir" ] || fail "left behind: $(cd "$dir" && find . -mindepth 1 | head -5 | tr '\n' ' ')"
  [ ! -e "$menu" ] || fail "the Start menu entry is left"
  local key
  for key in 'HKLM\Software\Classes\.qrw' 'HKLM\Software\Classes\Quobrint.Design' \
    'HKLM\Software\Classes\Applications\quobrint.exe' 'HKLM\Software\Quobrint' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quobrint'; do
    wine reg query "$key" >/dev/null 2>&1 && fail "registry key left: $key"
  done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
  [ $status -eq 0 ] && echo "installer: silent install, registry, uninstall: ok"
  return $status
}

# --- Quobrint -------------------------------------------------------------------

build_dir=${QUOBRINT_WINDOWS_BUILD:-$root/build-windows}

# Configures and builds Quobrint for Windows in build-windows/, with the
# cached Qt; extra arguments go to cmake's configure step. ctest runs the
# cross-built tests through run_under_wine.
build_quobrint() {
  build_qt
  local qt
  qt=$(qt_prefix)
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/scripts/windows.sh;run;$qt" "$@" >/dev/null
  nice -n "${QUOBRINT_NICE:-10}" cmake --build "$build_dir" -j "$jobs"
}

project_version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt"; }

# The programs staged and the installer made of them.
build_installer() {
  local version
  version=$(project_version)
  rm -rf "$build_dir/stage"
  stage "$build_dir/stage" "$build_dir/quobrint.exe" "$build_dir/quobrint-render.exe"
  installer "$build_dir/stage" "$build_dir/Quobrint-$version-setup.exe" "$version"
}

# The staged quobrint.exe under Wine on a display of its own (Xvfb, openbox),
# on the Windows platform, in a fresh prefix: its main window appears, the
# first design's board stands where it belongs (read from a screenshot), a
# click on its close box ends it, and %APPDATA%\Quobrint\quobrint.ini is
# written, with the bytes a Linux build writes when LINUX_PROGRAM is given.
#
# The close box a Windows user clicks is the one Windows draws in the window's
# own caption, and Windows turns that click into the window's closing; so Wine
# draws the frames here (the X11 driver's Decorated=N: openbox places the
# windows but adds no frame of its own), and Windows itself is asked where that
# close box is (the hit test of each point of the caption, as for a click), the
# client area too: no layout of a theme guessed.
check_program() {
  local stage=${1:?usage: windows.sh check-program STAGE [LINUX_PROGRAM]} linux=${2:-}
  stage=$(cd "$stage" && pwd)
  local work status=0 pids=()
  work=$(mktemp -d)
  fail() { echo "FAIL: $*" >&2; status=1; }
  within() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
      [ "$SECONDS" -ge "$end" ] && return 1
      sleep 0.1
    done
  }
  main_window() { xdotool search --onlyvisible --name '^Quobrint$' 2>/dev/null | head -n 1; }
  has_main_window() { [ -n "$(main_window)" ]; }
  # Closes the main window (the window manager's close) and waits for the program.
  close_program() {
    local pid=$1 w
    w=$(main_window)
    wmctrl -ic "$w"
    within 60 sh -c "! kill -0 $pid" || { fail "$2 did not end when its main window closed"; kill "$pid"; }
  }
  # Prints, in screen pixels, the middle of the main window's close box and the
  # top left of its client area, as Windows has them.
  local where="$work/where.exe"
  $triple-gcc-posix -O2 -o "$where" -x c - -luser32 <<'C' || fail "the close box finder did not build"
#include <windows.h>
#include <stdio.h>

int main(void)
{
    // The window shown under that name, not a hidden one that shares it.
    HWND w = NULL;
    do
        w = FindWindowExW(NULL, w, NULL, L"Quobrint");
    while (w && !IsWindowVisible(w));
    if (!w)
        return 1;
    RECT frame;
    POINT client = {0, 0};
    if (!GetWindowRect(w, &frame) || !ClientToScreen(w, &client))
        return 1;
    // Each point above the client area, as Windows tests a click there.
    long n = 0, sx = 0, sy = 0;
    for (int y = frame.top; y < client.y; ++y)
        for (int x = frame.left; x < frame.right; ++x)
            if (SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                ++n;
                sx += x;
                sy += y;
            }
    if (!n)
        return 2;
    printf("%ld %ld %ld %ld\n", sx / n, sy / n, client.x, client.y);
    return 0;
}
C
  (
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    echo $! >"$work/xvfb.pid"
  )
  pids+=("$(cat "$work/xvfb.pid")")
  within 30 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  within 30 xdpyinfo || fail "the display does not answer"
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  within 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
  wine_prefix "$work/prefix"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "Wine's frames could not be chosen"
  # The caption buttons' symbols are Marlett's, which Debian's Wine ships but
  # does not find by itself.
  ln -sf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
  unset WINEQT_QPA_PLATFORM
  local ini="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Quobrint/quobrint.ini"
  [ $status -eq 0 ] && {
    wine "$stage/quobrint.exe" >"$work/program.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    local box_x='' box_y='' x y
    # Painted once the board's grid shows; the first design window stands at
    # the client area's top left, its board's middle 160, 205 in. The places
    # are asked each time, as the window manager may still move the window.
    shown_board() {
      local places
      places=$(wine "$where" | tr -d '\r') && read -r box_x box_y x y <<<"$places" && [ -n "$y" ] || return 1
      import -window root "$work/screen.png" 2>/dev/null || return 1
      local colours
      colours=$(convert "$work/screen.png" -crop "60x60+$((x + 130))+$((y + 175))" -format %c histogram:info:-)
      # White squares with the grey grid lines between: mostly white, a
      # tenth grid or more.
      awk '/#FFFFFF/ {w = $1} /#C0C0C0/ {g = $1} END {exit !(w > 1800 && g > 360)}' <<<"${colours//:/}"
    }
    if ! within 120 has_main_window; then
      fail "the main window did not appear: $(head -c 2000 "$work/program.log")"
    elif ! within 60 shown_board; then
      fail "no close box, or no board at the first design window's place (kept: $work/screen.png)"
    else
      xdotool mousemove "$box_x" "$box_y" click 1
      within 60 sh -c "! kill -0 $pid" || {
        import -window root "$work/screen.png" 2>/dev/null
        fail "quobrint.exe did not end when its close box at $box_x, $box_y was clicked (kept: $work/screen.png)"
        kill "$pid"
      }
      wineserver -w
      [ -s "$ini" ] || fail "no settings file at %APPDATA%\\Quobrint\\quobrint.ini"
    fi
  }
  if [ $status -eq 0 ] && [ -n "$linux" ]; then
    mkdir -p "$work/config" "$work/state" "$work/runtime"
    chmod 700 "$work/runtime"
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
      "$linux" >"$work/linux.log" 2>&1 &
    local lpid=$!
    pids+=($lpid)
    within 60 has_main_window || fail "the Linux program's main window did not appear"
    close_program "$lpid" "the Linux program"
    cmp -s "$work/config/quobrint.ini" "$ini" ||
      fail "the settings differ from Linux's: $(diff "$work/config/quobrint.ini" "$ini" | tr '\n' ' ')"
  fi
  wineserver -k 2>/dev/null || true
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  [ $status -eq 0 ] && { echo "quobrint.exe: shown, board in place, closed by its close box, settings written: ok"; rm -rf "$work"; }
  return $status
}

# Everything the Windows build is checked by: the cross-built tests under
# Wine (offscreen), the installer, and the program on a display.
test_windows() {
  build_quobrint -DQUOBRINT_TESTS=ON
  build_installer
  wine_prefix "$build_dir/wine"
  unset WINEPREFIX
  # The Linux build's pictures, which the Windows renderer's must equal.
  local linux_build=${QUOBRINT_LINUX_BUILD:-$root/build}
  cmake -S "$root" -B "$linux_build" -DQUOBRINT_TESTS=ON >/dev/null
  nice -n "${QUOBRINT_NICE:-10}" cmake --build "$linux_build" -j "$jobs" --target test_same_pictures quobrint
  rm -rf "$build_dir/linux-pictures"
  QT_QPA_PLATFORM=offscreen QUOBRINT_SAME_PICTURES="$build_dir/linux-pictures" \
    ctest --test-dir "$linux_build" -R '^test_same_pictures$' --output-on-failure --no-tests=error
  ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure --no-tests=error
  check_installer "$build_dir/Quobrint-$(project_version)-setup.exe"
  check_program "$build_dir/stage" "$linux_build/quobrint"
}

case ${1:-all} in
  test) test_windows ;;
  check-program) shift; install_packages; check_program "$@" ;;
  all) build_quobrint; build_installer ;;
  build) shift; build_quobrint "$@" ;;
  qt) build_qt ;;
  run) shift; run_under_wine "$@" ;;
  prefix) build_qt >/dev/null; qt_prefix ;;
  stage) shift; install_packages; stage "$@" ;;
  installer) shift; install_packages; installer "$@" ;;
  check-installer) shift; install_packages; check_installer "$@" ;;
  *) sed -n '2,/^set -euo/p' "$0" | sed '$d' >&2; exit 2 ;;
esac
