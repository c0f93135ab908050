#!/usr/bin/env bash
# The Windows build, made on Debian 12 with mingw-w64.
#
#   scripts/windows.sh [qt]          install the Debian packages it needs and
#                                    build Qt for Windows once into the cache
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
# usually shared.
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
  # icon renditions without QtSvg, and the fallback font the installer ships
  librsvg2-bin icoutils fonts-ipafont-gothic
  # the Windows platform on a virtual display
  xvfb xauth x11-utils imagemagick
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

case ${1:-qt} in
  qt) build_qt ;;
  prefix) build_qt >/dev/null; qt_prefix ;;
  stage) shift; install_packages; stage "$@" ;;
  installer) shift; install_packages; installer "$@" ;;
  check-installer) shift; install_packages; check_installer "$@" ;;
  *) sed -n '2,24p' "$0" >&2; exit 2 ;;
esac
