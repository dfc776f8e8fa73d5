#!/usr/bin/env bash
# Builds Rescue Garage and starts it in a window. Extra arguments go to the app
# (for example --fullscreen, --window 1280x960, --settings FILE; --help lists them).
# It builds in build-app/, apart from the tests' build/, so that either command may run first and
# neither undoes or rebuilds the other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-app -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRG_BENCH=OFF >/dev/null
cmake --build build-app -j"${RG_JOBS:-$(nproc)}" --target rescue-garage
exec ./build-app/rescue-garage "$@"
