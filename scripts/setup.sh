#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quobrint need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl1-mesa-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation
  googletest libbenchmark-dev clang-14 libclang-rt-14-dev
  qt6-qpa-plugins qt6-translations-l10n
  xvfb xauth imagemagick librsvg2-bin poppler-utils python3
)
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
