#!/usr/bin/env bash
# Names each test that ctest's last run skipped, with the reason the test gave
# (googletest prints "file:line: Skipped" and then the message).
# Usage: scripts/skipped.sh build/PRESET/Testing/Temporary/LastTest.log
set -euo pipefail
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; reason = ""; grab = 0; next }
  /: Skipped$/ { grab = 1; next }
  grab && /^\[  SKIPPED \]/ { grab = 0; next }
  grab && NF { reason = reason (reason == "" ? "" : " ") $0; next }
  /^Skip regular expression found in output/ || /^Test Skipped/ { if (name != "") skipped[name] = reason == "" ? "no reason given" : reason }
  END {
    n = 0
    for (t in skipped) n++
    if (n == 0) exit
    printf "%d skipped:\n", n
    for (t in skipped) printf "  %s: %s\n", t, skipped[t] | "sort"
  }' "$1"
