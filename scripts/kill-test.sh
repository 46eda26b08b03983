#!/usr/bin/env bash
# Kills an autoplayed headless game with SIGKILL at random moments, again and again on the same
# data folder, and checks after each kill that the next start opens no earlier level than the
# last one won and that the store is intact. Prints the figures at the end.
# Usage: scripts/kill-test.sh [KILLS] [BINARY]     (defaults: 200, build/release/monoride)
set -uo pipefail
cd "$(dirname "$0")/.."
kills="${1:-200}"
binary="${2:-build/release/monoride}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
lost=0
broken=0
lastWon=0
RANDOM=20
for ((i = 1; i <= kills; i++)); do
  report="$work/report-$i.jsonl"
  "$binary" --headless --autoplay --data-dir "$data" --report "$report" 2>/dev/null &
  pid=$!
  # Anywhere from the start-up to a few levels in, win screens included.
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  sleep $((RANDOM % 3))
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  won="$(grep -o '"level":[0-9]*,"result":"win"' "$report" 2>/dev/null | grep -o '[0-9]*' | sort -n | tail -1)"
  [ -n "$won" ] && [ "$won" -gt "$lastWon" ] && lastWon="$won"
  check="$(sqlite3 "$data/prefs.sqlite3" 'PRAGMA integrity_check' 2>&1)"
  start="$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM kv WHERE key = 'Level'" 2>/dev/null)"
  start="${start:-1}"
  if [ "$check" != "ok" ] || ls "$data" | grep -q 'broken-'; then
    broken=$((broken + 1))
    echo "kill $i: store not intact: $check"
  fi
  if [ "$start" -le "$lastWon" ]; then
    lost=$((lost + 1))
    echo "kill $i: next start at level $start, but level $lastWon was won"
  fi
done
echo "kills: $kills random kill -9 over autoplayed levels (last level won: $lastWon), $lost lost wins, $broken broken stores"
[ "$lost" -eq 0 ] && [ "$broken" -eq 0 ]
