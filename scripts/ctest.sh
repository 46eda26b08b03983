#!/usr/bin/env bash
# Runs the tests of one preset, then names every skipped test with the reason it gave.
# On a terminal ctest shows its progress line; elsewhere (CI, a log file) the run goes to
# build/PRESET/Testing/ctest.log and only a summary is printed: each failed test with its
# whole output, the counts, the skipped tests once with their reasons.
# Usage: scripts/ctest.sh PRESET [CTEST_ARGS ...]   (JOBS=N)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
shift
status=0
if [ -t 1 ]; then
  ctest --preset "$preset" -j "${JOBS:-$(nproc)}" "$@" || status=$?
else
  mkdir -p "build/$preset/Testing"
  out="build/$preset/Testing/ctest.log"
  ctest --preset "$preset" -j "${JOBS:-$(nproc)}" "$@" >"$out" 2>&1 || status=$?
  awk '
    # A result line: "12/300 Test  #7: Suite.Name ....***Failed  0.1 sec"
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      failed = ($0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped/) || $0 ~ /Not Run/
      if (failed) print
      next
    }
    /^ *Start +[0-9]+: / { next }
    # The end: counts and the failed list; the skipped ones are listed below with reasons.
    /tests passed, .* tests failed out of/ { tail = 1 }
    /^The following tests did not run:/ { skip = 1; next }
    skip && /^\t/ { next }
    skip { skip = 0 }
    tail || failed { print }
  ' "$out"
  echo "(the whole run: $out)"
fi
log="build/$preset/Testing/Temporary/LastTest.log"
[ -f "$log" ] && scripts/skipped.sh "$log"
exit $status
