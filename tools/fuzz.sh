#!/usr/bin/env bash
# Fuzzes the three parsers of outside text with libFuzzer (clang): the driver's script language
# over the real app, the settings file, and the timeline files.
#
#   bash tools/fuzz.sh [RUNS] [JOBS] [TARGET...]
#
# RUNS inputs for each target (default 10000000), split over JOBS processes (default 8), each
# process with its own seed. TARGET is script, settings or timeline (default: all three). It
# builds in build-fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer; new inputs
# are kept in build-fuzz/work/TARGET/, logs in build-fuzz/logs/TARGET/, and a fault is written as
# build-fuzz/logs/TARGET/crash-* (or timeout-*, oom-*, leak-*). It prints each target's runs,
# wall time and the corpus it grew, and exits 1 when any job found a fault.
#
# A fault found is fixed, then its input goes into tests/fuzz/corpus/TARGET/ beside a test of its
# own: the ctests fuzz.replay.* run every committed file through the same entry function.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10000000}"
jobs="${2:-8}"
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script settings timeline)

bash tools/setup.sh
# clang and its fuzzing runtime are needed here only, not by the build or the tests.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: installing clang and libclang-rt-14-dev"
  apt-get update -qq && apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null
fi
export SDL_AUDIODRIVER=dummy
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRG_FUZZ=ON \
  -DBUILD_TESTING=OFF -DRG_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target $(printf 'rg_fuzz_%s ' "${targets[@]}") >/dev/null

status=0
for t in "${targets[@]}"; do
  work="build-fuzz/work/$t"
  logs="build-fuzz/logs/$t"
  mkdir -p "$work"
  rm -rf "$logs" && mkdir -p "$logs"
  dict=tests/fuzz/json.dict
  options=(-max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  if [ "$t" = script ]; then
    dict=tests/fuzz/script.dict
    # The font and drawing libraries keep caches for the whole process, which the leak checker
    # takes for leaks; the script target checks instead that every element of an app is freed
    # with it.
    options+=(-detect_leaks=0)
    # The leak check at each process's exit still runs, and would take the font library's
    # process-wide cache for a fault found.
    export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan_fonts.supp"
  fi
  start=$(date +%s)
  (cd "$logs" && "../../tests/fuzz/rg_fuzz_$t" "${options[@]}" -dict="../../../$dict" \
    -runs=$(((runs + jobs - 1) / jobs)) -jobs="$jobs" -workers="$jobs" \
    "../../../$work" "../../../tests/fuzz/corpus/$t" >/dev/null 2>&1) || true
  wall=$(($(date +%s) - start))
  done_runs=$(cat "$logs"/fuzz-*.log 2>/dev/null |
    sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
  faults=$(find "$logs" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | sort)
  echo "fuzz $t: $done_runs runs in ${wall}s over $jobs jobs, corpus $(ls "$work" | wc -l) files"
  if [ -n "$faults" ]; then
    echo "fuzz $t: FAULTS (see $logs/fuzz-*.log):"
    echo "$faults" | sed 's/^/  /'
    status=1
  fi
done
exit $status
