#!/usr/bin/env bash
# Builds Rescue Garage and starts it in a window. Extra arguments go to the app
# (for example --fullscreen, --window 1280x960, --settings FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRG_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target rescue-garage
exec ./build/rescue-garage "$@"
