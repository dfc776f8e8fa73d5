#!/usr/bin/env bash
# A million random events of a child's hands, under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bash tools/monkey.sh [EVENTS] [RUNS] [JOBS] [FIRST_SEED]
#
# EVENTS in all (default 1000000), split over RUNS headless runs (default 64) with the seeds
# FIRST_SEED (default 1) and up, JOBS at a time (default 8). Each run is the app driven by the
# driver's `monkey N SEED`, which checks the app's invariants after every event. It builds the
# sanitized app in build-sanitize/ (as tools/run-tests.sh does) and keeps each run's output in
# build-sanitize/monkey/SEED.out and .err. It prints the events, the wall time and the largest
# counts seen on each screen, and exits 1 when a run crashed, a sanitizer spoke or an invariant
# broke; such a run is replayed with
#   printf 'monkey N SEED\n' | build-sanitize/rescue-garage --headless --script - --trace
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
runs="${2:-64}"
jobs="${3:-8}"
first="${4:-1}"

bash tools/setup.sh
export SDL_AUDIODRIVER=dummy
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRG_SANITIZE=ON -DRG_BENCH=OFF \
  -DBUILD_TESTING=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target rescue-garage >/dev/null
# Leaks inside the system's GL and font libraries are theirs, not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

out=build-sanitize/monkey
rm -rf "$out" && mkdir -p "$out"
per=$(((events + runs - 1) / runs))
start=$(date +%s)
seq "$first" $((first + runs - 1)) | xargs -P "$jobs" -I{} sh -c \
  'printf "monkey %s {}\n" '"$per"' | build-sanitize/rescue-garage --headless --script - \
     >'"$out"'/{}.out 2>'"$out"'/{}.err; echo $? >'"$out"'/{}.status' || true
wall=$(($(date +%s) - start))

status=0
for s in $(seq "$first" $((first + runs - 1))); do
  if [ "$(cat "$out/$s.status")" != 0 ] || [ -s "$out/$s.err" ]; then
    echo "monkey: seed $s FAILED (status $(cat "$out/$s.status")): $(head -c 600 "$out/$s.err")"
    status=1
  fi
done
cat "$out"/*.out | awk -v wall="$wall" -v runs="$runs" -v jobs="$jobs" '
  /^monkey done/ { split($3, e, "="); split($4, r, "="); events += e[2]; restarts += r[2] }
  /^monkey screen=/ {
    for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    s = v["screen"]; seen[s] += v["events"]
    for (k in v) if (k != "screen" && k != "events" && v[k] + 0 > most[s, k] + 0) most[s, k] = v[k]
  }
  END {
    printf "monkey: %d events in %d runs, %d restarts, %d s wall over %d jobs\n", events, runs, restarts, wall, jobs
    printf "screen  events  elements  tweens  channels  handlers (the most seen)\n"
    for (s = 1; s <= 7; s++)
      printf "%6d %8d %9d %7d %9d %9d\n", s, seen[s], most[s, "elements"], most[s, "tweens"], most[s, "channels"], most[s, "handlers"]
  }'
exit $status
