#!/usr/bin/env bash
# Runs the tests of one preset, then names every skipped test with the reason it gave.
# Usage: scripts/ctest.sh PRESET [CTEST_ARGS ...]   (JOBS=N)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
shift
status=0
ctest --preset "$preset" -j "${JOBS:-$(nproc)}" "$@" || status=$?
log="build/$preset/Testing/Temporary/LastTest.log"
[ -f "$log" ] && scripts/skipped.sh "$log"
exit $status
