#!/usr/bin/env bash
# The window's frame rate with the garage shown, against a bare SDL window of the same size, under
# one Xvfb: the app is started, taken into the garage with two clicks (Start, then the vehicles),
# and closed with the Back key (Escape) after SECONDS. The frame rates are those of the shared
# present shim (its steady figure skips the first second). Run from the project folder:
#   bash bench/garage_window_fps.sh BINARY [SECONDS]
set -u
bin=$1; secs=${2:-16}
root=$(cd "$(dirname "$0")/.." && pwd)
tools=${RG_SHARED_TOOLS:-}
for t in "$root/../shared/tools" "$root/../../shared/tools"; do
  [ -z "$tools" ] && [ -f "$t/present_shim.c" ] && tools=$t
done
[ -n "$tools" ] || { echo "no shared tools folder (set RG_SHARED_TOOLS)" >&2; exit 2; }
tmp=$(mktemp -d); trap 'kill $xp 2>/dev/null; rm -rf "$tmp"' EXIT
cc -O2 -o "$tmp/bare" "$tools/bare.c" $(pkg-config --cflags --libs sdl2) || exit 1
cc -O2 -shared -fPIC -o "$tmp/shim.so" "$tools/present_shim.c" -ldl || exit 1
disp=:$((90 + RANDOM % 100))
Xvfb "$disp" -screen 0 2200x1700x24 -nolisten tcp >/dev/null 2>&1 & xp=$!
sleep 1
export DISPLAY=$disp SDL_AUDIODRIVER=dummy
for i in 1 2 3; do
  env SHIM_LOG="$tmp/bare.log" LD_PRELOAD="$tmp/shim.so" "$tmp/bare" 1024 768 "$secs"
  env SHIM_LOG="$tmp/app.log" LD_PRELOAD="$tmp/shim.so" "$bin" --assets assets --window 1024x768 \
    >/dev/null 2>&1 &
  app=$!
  sleep 1.5
  wid=$(xdotool search --onlyvisible --name . | tail -1)
  xdotool mousemove --window "$wid" 512 435 click 1  # Start
  sleep 2.2
  xdotool mousemove --window "$wid" 235 357 click 1  # the vehicles: the garage
  sleep $((secs - 4))
  xdotool key --window "$wid" Escape
  wait $app
done
python3 - "$tmp" <<'PY'
import re, statistics, sys
d = sys.argv[1]
def fps(f):
    return [float(m.group(1)) for m in (re.search(r"steady_fps=([\d.]+)", l) for l in open(f"{d}/{f}")) if m]
a, b = fps("app.log"), fps("bare.log")
r = [x / y for x, y in zip(a, b)]
print(f"fps app {statistics.median(a):.1f} bare {statistics.median(b):.1f}; "
      f"ratio {min(r):.2f}/{statistics.median(r):.2f}/{max(r):.2f} (goal >= 0.95)")
PY
