#!/usr/bin/env bash
# Builds Rescue Garage and runs every test: once as shipped, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and once more in a real browser (the web build in headless
# Chromium). Set RG_QUICK=1 to skip the sanitizer pass, RG_WEB=0 to skip the browser pass.
# It builds in build/, build-sanitize/ and build-web/, apart from the app's build-app/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs="${RG_JOBS:-$(nproc)}"  # RG_JOBS=N builds and tests with N jobs
export SDL_AUDIODRIVER=dummy

# BUILD_TESTING is given every time: a folder configured without tests must not keep that choice.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs"
# A build without tests must fail here, never pass with "No tests were found".
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

if [ "${RG_QUICK:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRG_SANITIZE=ON -DRG_BENCH=OFF \
    -DBUILD_TESTING=ON >/dev/null
  cmake --build build-sanitize -j"$jobs"
  # Leaks inside the system's GL and font libraries are theirs, not ours.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-sanitize && ctest --output-on-failure --no-tests=error -j"$jobs")
fi

# The browser pass: it installs what it needs itself (tools/run-web.sh), once.
if [ "${RG_WEB:-1}" != 0 ]; then
  bash tools/web/test-web.sh build/rescue-garage
fi
