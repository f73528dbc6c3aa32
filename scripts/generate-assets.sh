#!/usr/bin/env bash
# Regenerates the embedded icons and images under resources/, and the interface font under
# data/fonts/, from their sources:
#   - the glyphs of Tabler Icons (npm package @tabler/icons, MIT licence),
#   - the Questrial font (npm package @expo-google-fonts/questrial, SIL OFL 1.1),
#   - our own drawing code in tools/assetgen (circle sprite, colour wheel, brightness track,
#     logo, splash, help and credits screens, button backdrop).
# The npm packages go into a temporary folder that is removed at the end; the results are
# committed, so building the program needs neither npm nor this script.
set -euo pipefail

tabler_version=3.56.0
questrial_version=0.4.1

if ! command -v npm >/dev/null; then
  echo "npm is missing: install the Debian package nodejs (apt-get install nodejs npm)." >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/assetgen"
packages="$(mktemp -d)"
trap 'rm -rf "$packages"' EXIT

echo "Fetching @tabler/icons $tabler_version and @expo-google-fonts/questrial $questrial_version"
npm install --prefix "$packages" --no-save --no-audit --no-fund --loglevel=error \
  "@tabler/icons@$tabler_version" "@expo-google-fonts/questrial@$questrial_version"
tabler="$packages/node_modules/@tabler/icons"
questrial="$packages/node_modules/@expo-google-fonts/questrial"

mkdir -p "$root/data/fonts" "$root/resources/icons" "$root/resources/images"
install -m 644 "$questrial/400Regular/Questrial_400Regular.ttf" "$root/data/fonts/Questrial-Regular.ttf"
install -m 644 "$questrial/LICENSE_FONT" "$root/data/fonts/OFL.txt"
install -m 644 "$tabler/LICENSE" "$root/resources/icons/LICENSE-tabler-icons.txt"

echo "Building the asset generator"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIROVANE_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target mirovane_assetgen -j3

echo "Drawing the assets into resources/"
QT_QPA_PLATFORM=offscreen "$build/bin/mirovane_assetgen" \
  --tabler "$tabler/icons" --tabler-version "$tabler_version" \
  --font "$root/data/fonts/Questrial-Regular.ttf" --out "$root/resources"
echo "Done. resources/resources.qrc lists the files; add any new one there."
