#!/usr/bin/env bash
# Installs every package the build, the tests and the IDE need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libqscintilla2-qt6-dev  # the editor control
  libgtest-dev libgmock-dev
  binutils-m68hc1x
  adwaita-icon-theme  # the toolbar's pictures where the desktop names no theme
  clang libclang-rt-14-dev
  xvfb xauth
  xdotool  # driving the IDE under Xvfb for checks by hand
  poppler-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
