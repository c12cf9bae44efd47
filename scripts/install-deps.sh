#!/usr/bin/env bash
# Installs the Debian 12 packages TALVO needs to build, run and test. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-connectivity-dev qt6-pdf-dev qt6-svg-dev qt6-tools-dev
  libgl-dev libxkbcommon-dev
  # the SVG picture and icon plugins, the pictures, Qt's own dialogs in French
  libqt6svg6 breeze-icon-theme qt6-translations-l10n
  libcurl4-openssl-dev libssl-dev libzip-dev zipcmp zipmerge ziptool
  libxlsxwriter-dev libfreexl-dev libgsf-1-dev libpugixml-dev libpoppler-cpp-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsecret-1-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox x11-utils fonts-liberation fontconfig poppler-utils qpdf libxml2-utils w3c-sgml-lib
  openssh-server openssh-client openssl python3 python3-pyftpdlib python3-aiosmtpd curl
  # workbooks made at test time
  python3-openpyxl python3-xlwt
  # the Bluetooth daemon's mock on a private bus
  dbus python3-dbusmock
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
