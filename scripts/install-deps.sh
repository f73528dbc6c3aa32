#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Mirovane need.
# Packages that are already installed are left alone, so a second run is quick.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake pkg-config
  # libraries the program links against
  qtbase5-dev libglfw3-dev libglew-dev libfreeimage-dev libfreetype-dev
  libtinyxml-dev libpoco-dev libzip-dev libquazip5-dev libboost-dev
  libutfcpp-dev zlib1g-dev libfontconfig-dev
  # the asset generator (tools/assetgen) draws the icons with Qt's SVG module
  libqt5svg5-dev
  # the font that the generic name "sans-serif" falls back to
  fonts-dejavu-core
  # tests and benchmarks: a virtual X server with Mesa's software OpenGL, input events
  # and window screenshots,
  # lrelease for the language files the tests compile
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  libgl1-mesa-dri libglx-mesa0 qttools5-dev-tools
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
