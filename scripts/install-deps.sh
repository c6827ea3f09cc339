#!/usr/bin/env bash
# Installs the Debian 12 packages Kestrelpad builds and runs with; does nothing when all are there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  libqt6sql6-sqlite libsqlite3-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libicu-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme gtk-update-icon-cache
  xvfb xauth xclip xdotool x11-xkb-utils x11-utils
  poppler-utils desktop-file-utils
  at-spi2-core dbus-daemon gir1.2-atspi-2.0 python3-gi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
