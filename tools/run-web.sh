#!/usr/bin/env bash
# Builds Rescue Garage for the browser and serves it on this machine: open the address it prints.
# Installs what it needs first (Debian's emscripten, binaryen and chromium; SDL2 and SDL2_mixer
# built from Debian's sources into a cache, once). It builds in build-web/, apart from build/ and
# build-app/, so that any of the three commands may run first.
#   --build-only   build, and serve nothing
#   --port N       serve on port N (default 8023; 0 picks a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port="${RG_WEB_PORT:-8023}"
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "run-web: unknown argument '$1' (--build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done
fail() { echo "run-web: $*" >&2; exit 1; }
jobs="${RG_JOBS:-$(nproc)}"
start=$(date +%s)

web_packages=(emscripten binaryen chromium dpkg-dev python3-fonttools fonts-dejavu-core)
command -v node >/dev/null 2>&1 || web_packages+=(nodejs npm)
bash tools/setup.sh "${web_packages[@]}" || fail "the packages above could not be installed"
# Debian's emscripten finds its JavaScript parser among Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export RG_JOBS="$jobs"
deps="$(bash tools/web/deps.sh)" || exit 1

mkdir -p build-web/tools
# Every sound's length as the desktop's decoder measures it.
lengths_tool=build-web/tools/sound_lengths
audio_src=(platform/sound/mixer_audio.cpp platform/sound/mp3_file.cpp engine/bounded_file.cpp)
stale=0
for f in tools/web/sound_lengths.cpp "${audio_src[@]}"; do
  [ -x "$lengths_tool" ] && [ ! "$f" -nt "$lengths_tool" ] || stale=1
done
if [ "$stale" = 1 ]; then
  # shellcheck disable=SC2046
  g++ -std=c++20 -O1 -I. tools/web/sound_lengths.cpp "${audio_src[@]}" \
    $(pkg-config --cflags --libs sdl2 SDL2_mixer libmpg123) -o "$lengths_tool" ||
    fail "the sound length tool does not build"
fi
SDL_AUDIODRIVER=dummy "$lengths_tool" assets > build-web/sound-lengths.json.tmp ||
  fail "the sounds' lengths could not be measured"
mv build-web/sound-lengths.json.tmp build-web/sound-lengths.json

emcmake cmake -S . -B build-web/app -DCMAKE_BUILD_TYPE=Release -DRG_WEB_DEPS="$deps" \
  -DBUILD_TESTING=OFF -DRG_BENCH=OFF >build-web/configure.log 2>&1 ||
  { tail -20 build-web/configure.log >&2; fail "configuring the web build failed (build-web/configure.log)"; }
if ! cmake --build build-web/app -j"$jobs" --target rescue-garage >build-web/build.log 2>&1; then
  grep -E 'error|Error' build-web/build.log | head -20 >&2
  fail "the web build failed (build-web/build.log)"
fi
# Debian's python, which has Debian's fontTools (a python of the user's own may not).
site_python=/usr/bin/python3
[ -x "$site_python" ] || site_python=python3
"$site_python" tools/web/site.py . build-web/app/site build-web/sound-lengths.json ||
  fail "laying out the site failed"
rm -rf build-web/site && ln -s app/site build-web/site
echo "run-web: built build-web/site in $(( $(date +%s) - start )) s" >&2

[ "$serve" = 1 ] || exit 0
command -v python3 >/dev/null || fail "python3 is needed to serve the page"
echo "run-web: serving build-web/site; open the address below (Ctrl+C stops)" >&2
exec python3 tools/web/serve.py build-web/site "$port"
