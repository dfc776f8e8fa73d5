#!/usr/bin/env bash
# Builds the web build's libraries, SDL2 and SDL2_mixer, from Debian's own source packages with
# Debian's emscripten, into a cache outside the work tree: a second run (or a second clone) finds
# them built. The sources come through a private sources list, so the machine's apt setup is left
# as it is. Prints the prefix the libraries are installed in, on stdout.
set -euo pipefail
cache="${RG_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/rescue-garage-web}"
jobs="${RG_JOBS:-$(nproc)}"
suite="${RG_WEB_SUITE:-$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

fail() { echo "run-web: $*" >&2; exit 1; }
emver="$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')"
[ -n "$emver" ] || fail "emcc does not run; is Debian's emscripten installed?"

# One folder per emscripten version and source versions: a new one of either builds anew.
src="$cache/src"
mkdir -p "$src/etc" "$src/lists/partial" "$src/archives"
apt_opts=(-o "Dir::Etc::SourceList=$src/etc/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$src/lists" -o "Dir::Cache::Archives=$src/archives"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
fetch_sources() {
  # The machine's own mirror when it names one, else Debian's.
  local mirror="${RG_WEB_MIRROR:-}"
  if [ -z "$mirror" ]; then
    mirror="$( (grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}';
                grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}') |
               grep -v -e security -e '^\[' | grep debian | head -1 || true)"
  fi
  [ -n "$mirror" ] || mirror="http://deb.debian.org/debian"
  echo "deb-src $mirror $suite main" > "$src/etc/sources.list"
  apt-get "${apt_opts[@]}" update -qq >/dev/null 2>&1 ||
    fail "apt-get could not read the source index from $mirror ($suite): is the Debian registry reachable?"
  (cd "$src" && apt-get "${apt_opts[@]}" source -qq libsdl2 libsdl2-mixer >/dev/null 2>&1) ||
    fail "apt-get source libsdl2 libsdl2-mixer failed (is dpkg-dev installed?)"
}
sdl_dir() { ls -d "$src"/libsdl2-[0-9]*/ 2>/dev/null | grep -v mixer | sort | tail -1; }
mixer_dir() { ls -d "$src"/libsdl2-mixer-[0-9]*/ 2>/dev/null | sort | tail -1; }
[ -n "$(sdl_dir)" ] && [ -n "$(mixer_dir)" ] || fetch_sources
sdl="$(sdl_dir)"; mixer="$(mixer_dir)"
key="em${emver}-$(basename "$sdl")-$(basename "$mixer")"
prefix="$cache/$key"
if [ ! -f "$prefix/.built" ]; then
  start=$(date +%s)
  echo "run-web: building SDL2 and SDL2_mixer for the browser into $prefix (once)" >&2
  rm -rf "$prefix" "$cache/build-$key"
  log="$cache/build-$key.log"
  mkdir -p "$cache/build-$key"
  {
    emcmake cmake -S "$sdl" -B "$cache/build-$key/sdl" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_PTHREADS=OFF &&
    cmake --build "$cache/build-$key/sdl" -j"$jobs" &&
    cmake --install "$cache/build-$key/sdl" &&
    # Only what the app plays (MP3, WAV, Ogg) through the decoders built into the mixer: nothing
    # loaded at run time, nothing else to port.
    emcmake cmake -S "$mixer" -B "$cache/build-$key/mixer" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
      -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" &&
    cmake --build "$cache/build-$key/mixer" -j"$jobs" &&
    cmake --install "$cache/build-$key/mixer"
  } >"$log" 2>&1 || { tail -20 "$log" >&2; fail "building SDL for the browser failed; the log is $log"; }
  # The app's JSON reader is header-only: its Debian headers are shared into the prefix.
  mkdir -p "$prefix/include"
  if [ -d /usr/include/nlohmann ]; then cp -r /usr/include/nlohmann "$prefix/include/"; fi
  rm -rf "$cache/build-$key"
  touch "$prefix/.built"
  echo "run-web: SDL built in $(( $(date +%s) - start )) s" >&2
fi
echo "$prefix"
