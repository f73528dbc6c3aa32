#!/usr/bin/env bash
# Paints the example artworks again into data/examples (the files an empty gallery
# receives) with tools/examplegen, which drives the real painting engine in a hidden
# window. Without a display it runs on a virtual X server. The results are committed, so
# building the program does not need this script.
#   scripts/make-examples.sh [name part]   only the examples whose file name contains it
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/examplegen"

echo "Building the example generator"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIROVANE_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target mirovane_examplegen -j3

generator=("$build/bin/mirovane_examplegen" "$root/data/examples" "${1:-}")
echo "Painting the examples into data/examples (a few minutes with software OpenGL)"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY is set: painting on a virtual X server (Xvfb)."
  "$root/scripts/with-xvfb.sh" "${generator[@]}"
else
  "${generator[@]}"
fi
