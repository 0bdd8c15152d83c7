#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the screenshots need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libqt6sql6-sqlite sqlite3
  libqt6sql6-psql postgresql
  libqt6svg6 qt6-qpa-plugins
  libxlsxwriter-dev
  libzint-dev zbar-tools
  libpodofo-dev libssl-dev libpoppler-qt6-dev
  libgtest-dev libgmock-dev
  xvfb xauth imagemagick xdotool time
  tesseract-ocr tesseract-ocr-eng
  poppler-utils unzip openssl
  pandoc
  ccache lintian qt6-translations-l10n qt6-l10n-tools
  clang libclang-rt-14-dev
  fonts-dejavu-core
  python3 openbox
  stress-ng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
