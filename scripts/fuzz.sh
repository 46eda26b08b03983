#!/usr/bin/env bash
# Runs each libFuzzer target for the given seconds (default 60) under AddressSanitizer and
# UndefinedBehaviorSanitizer, on a corpus kept in build/fuzz, and prints for each the
# executions and crashes. Exits 1 when a target found a crash (its input is in build/fuzz).
# Usage: scripts/fuzz.sh [SECONDS]     (after the build that `make fuzz` does; FUZZ_BUILD picks
# another build folder than build/asan)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bin="${FUZZ_BUILD:-build/asan}/tests/fuzz"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
status=0
run() {
  local name="$1" seeds="$2"
  shift 2
  local corpus="build/fuzz/corpus-$name" log="build/fuzz/$name.log"
  mkdir -p "$corpus" "build/fuzz/crashes-$name"
  "$bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/crashes-$name/" "$@" "$corpus" $seeds >"$log" 2>&1
  local rc=$?
  local runs crashes
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  crashes="$(find "build/fuzz/crashes-$name" -type f | wc -l)"
  echo "$name: ${runs:-0} executions in ${seconds} s, $crashes crashes (log: $log)"
  if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    tail -20 "$log"
    status=1
  fi
}
fixtures=tests/engine/data/fixtures
run fuzz_data_loaders "$fixtures/good/settings $fixtures/good/templates $fixtures/good/scenes $fixtures/broken" \
  -dict=tests/fuzz/json.dict -max_len=1048576
run fuzz_level_files "assets/levels" -dict=tests/fuzz/json.dict -max_len=262144 -timeout=120
exit $status
