#!/usr/bin/env bash
# Makes docs/screenshot.png: the desktop program with a complex matrix in the
# grid, drawn offscreen (no display needed).
#   tools/screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/screenshot.png}
cmake --build "$build" -j4 --target korvanel-screenshot
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/bin/korvanel-screenshot" "$out"
echo "wrote $out"
