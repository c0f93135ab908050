#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quobrint
# need; `scripts/setup.sh bench` and `scripts/setup.sh fuzz` add what the
# benchmarks and the fuzz targets need besides. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail
PACKAGES=(
  # compiler and build
  build-essential cmake ninja-build
  # Qt: widgets, SVG, printing; the offscreen and X11 platforms; the
  # toolkit's own dialogs in Japanese
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
  # the renderer's Japanese, compiled from its translation file
  qt6-tools-dev qt6-l10n-tools
  # the fonts the program asks for: IPA Gothic for the MS Gothic faces,
  # Liberation Serif for Times New Roman
  fonts-ipafont-gothic fonts-liberation
  # tests: another SVG reader, and a real window manager on a virtual display
  librsvg2-bin xvfb xauth openbox xdotool wmctrl x11-utils
  # tests: the program read as a screen reader reads it, over AT-SPI on a
  # session bus of the check's own
  at-spi2-core python3-pyatspi dbus-daemon
  # zlib: the pictures' compressed text read to a limit
  zlib1g-dev
  # X11's own library, to ask the window manager for the frames it draws
  libxcb1-dev
  # tests: the printed page read back as text, and the link-cycle check
  poppler-utils python3
  # the install tree and the .deb: the desktop's validators, the MIME
  # database and its reader, manual pages, cpack's dependency lookup and
  # Debian's package checker
  desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db dpkg-dev lintian
  # tests: the shared page opened in a real browser, headless, and checked
  # by an HTML checker
  chromium tidy
)
for extra in "$@"; do
  case $extra in
    bench) PACKAGES+=(libbenchmark-dev) ;;
    fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "usage: scripts/setup.sh [bench] [fuzz]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
