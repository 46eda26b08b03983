#!/usr/bin/env bash
# Runs each libFuzzer target for the given seconds (default 60) under AddressSanitizer and
# UndefinedBehaviorSanitizer, on a corpus kept in build/fuzz, and prints for each the
# executions and crashes. Exits 1 when a target found a crash (its input is in build/fuzz).
# Usage: scripts/fuzz.sh [SECONDS]     (after the build that `make fuzz` does; FUZZ_BUILD picks
# another build folder than build/asan; FUZZ_FORKS=N fuzzes with N processes at once;
# FUZZ_TARGETS picks targets, e.g. "fuzz_level_files")
#
# The level-file target plays what its checker passes in a fast mode (a few seconds of race,
# at most a second of real time per input); MONORIDE_FUZZ_WHOLE=1 makes it run --check-assets
# over the whole assets and play each passed level to its end instead (slow, for long runs):
#   MONORIDE_FUZZ_WHOLE=1 FUZZ_FORKS=6 FUZZ_TARGETS=fuzz_level_files scripts/fuzz.sh 1800
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bin="${FUZZ_BUILD:-build/asan}/tests/fuzz"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
status=0
forks="${FUZZ_FORKS:-0}"
targets="${FUZZ_TARGETS:-fuzz_data_loaders fuzz_level_files}"
run() {
  local name="$1" seeds="$2"
  shift 2
  case " $targets " in *" $name "*) ;; *) return 0 ;; esac
  if [ "$forks" -gt 0 ]; then
    # Independent processes on one corpus, each for the whole time (logs: fuzz-N.log).
    set -- "$@" -jobs="$forks" -workers="$forks"
  fi
  local corpus="build/fuzz/corpus-$name" log="build/fuzz/$name.log"
  mkdir -p "$corpus" "build/fuzz/crashes-$name"
  # Several processes write their logs (fuzz-N.log) where they run: in build/fuzz.
  local top="$PWD" seed abs=()
  for seed in $seeds; do abs+=("$top/$seed"); done
  (cd build/fuzz && "$bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$top/build/fuzz/crashes-$name/" "$@" "$top/$corpus" "${abs[@]}") >"$log" 2>&1
  local rc=$?
  local runs crashes
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  # Crashes, sanitizer reports, hangs (timeout-) and memory blow-ups (oom-); slow units are
  # only kept to look at.
  crashes="$(find "build/fuzz/crashes-$name" -type f \( -name 'crash-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)"
  local tallies="$log"
  if [ "$forks" -gt 0 ]; then
    # libFuzzer copies each process's log into its own at the end: count from the processes'.
    runs=0
    tallies="$(mktemp)"
    for job in build/fuzz/fuzz-*.log; do
      [ -f "$job" ] || continue
      n="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$job" | grep -o '[0-9]*$' | tail -1)"
      runs=$((runs + ${n:-0}))
      grep -h '^level files:' "$job" >>"$tallies" || true
      rm -f "$job"
    done
  fi
  grep -h '^level files:' "$tallies" | awk '{i += $3; p += $5; f += $(NF-1)} END {
    if (NR) printf "level files: %d inputs, %d passed the checker and were played, %d frames\n", i, p, f }'
  [ "$tallies" = "$log" ] || rm -f "$tallies"
  echo "$name: ${runs:-0} executions in ${seconds} s, $crashes crashes (log: $log)"
  if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    tail -20 "$log"
    status=1
  fi
}
fixtures=tests/engine/data/fixtures
run fuzz_data_loaders "$fixtures/good/settings $fixtures/good/templates $fixtures/good/scenes $fixtures/broken" \
  -dict="$PWD/tests/fuzz/json.dict" -max_len=1048576
# Level files are up to half a megabyte: a smaller -max_len would only ever try cut files.
if [ -n "${MONORIDE_FUZZ_WHOLE:-}" ]; then level_timeout=600; else level_timeout=30; fi
run fuzz_level_files "assets/levels" -dict="$PWD/tests/fuzz/json.dict" -max_len=1048576 \
  -timeout="$level_timeout"
exit $status
