#!/usr/bin/env bash
# Kills autoplayed headless games with SIGKILL at random moments, again and again on the same
# data folder, GAMES of them started together on it each round (the second one a moment after
# the first), each killed at a moment of its own. After each round it checks that the store is
# intact, that the next start opens no earlier level than the last one won, that the saved
# level never went down, and that the analytics file never names a won level whose advance is
# not saved. With two games, it counts the starts refused because the other one held the folder.
# Prints the figures at the end.
# Usage: scripts/kill-test.sh [KILLS] [BINARY] [GAMES]   (defaults: 200, build/release/monoride, 2)
set -uo pipefail
cd "$(dirname "$0")/.."
kills="${1:-200}"
binary="${2:-build/release/monoride}"
games="${3:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
lost=0
broken=0
lowered=0
ahead=0
refused=0
lastWon=0
lastLevel=1
killed=0
round=0
RANDOM=20
level() {
  local value
  value="$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM kv WHERE key = 'Level'" 2>/dev/null)"
  echo "${value:-1}"
}
while ((killed < kills)); do
  round=$((round + 1))
  pids=()
  for ((g = 1; g <= games && killed + g <= kills; g++)); do
    "$binary" --headless --autoplay --data-dir "$data" --report "$work/report-$round-$g.jsonl" \
      2>"$work/err-$round-$g.txt" &
    pids+=($!)
    sleep "$(printf '0.%03d' $((RANDOM % 300)))"
  done
  # Each game dies at a moment of its own: anywhere from the start-up to a few levels in, win
  # screens included.
  for pid in "${pids[@]}"; do
    sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
    sleep $((RANDOM % 3))
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    killed=$((killed + 1))
  done
  refused=$((refused + $(cat "$work"/err-"$round"-*.txt | grep -c 'another game is running')))
  won="$(cat "$work"/report-"$round"-*.jsonl 2>/dev/null | grep -o '"level":[0-9]*,"result":"win"' |
    grep -o '[0-9]*' | sort -n | tail -1)"
  [ -n "$won" ] && [ "$won" -gt "$lastWon" ] && lastWon="$won"
  check="$(sqlite3 "$data/prefs.sqlite3" 'PRAGMA integrity_check' 2>&1)"
  start="$(level)"
  if [ "$check" != "ok" ] || ls "$data" | grep -q 'broken-'; then
    broken=$((broken + 1))
    echo "round $round: store not intact: $check"
  fi
  if [ "$start" -le "$lastWon" ]; then
    lost=$((lost + 1))
    echo "round $round: next start at level $start, but level $lastWon was won"
  fi
  if [ "$start" -lt "$lastLevel" ]; then
    lowered=$((lowered + 1))
    echo "round $round: the saved level went down from $lastLevel to $start"
  fi
  lastLevel="$start"
  sentWon="$(grep -o '"level":[0-9]*,"result":"win"' "$data/analytics.jsonl" 2>/dev/null |
    grep -o '[0-9]*' | sort -n | tail -1)"
  if [ -n "$sentWon" ] && [ "$sentWon" -ge "$start" ]; then
    ahead=$((ahead + 1))
    echo "round $round: analytics has level $sentWon won, the store starts at level $start"
  fi
done
# The line of a win whose run died before sending it goes out at the next start.
"$binary" --headless --frames 1 --data-dir "$data" 2>/dev/null
start="$(level)"
missing=0
for ((l = 1; l < start; l++)); do
  grep -q "\"level\":$l,\"result\":\"win\"" "$data/analytics.jsonl" || missing=$((missing + 1))
done
echo "kills: $kills random kill -9 of $games game(s) sharing one data folder over $round rounds" \
  "(last level won: $lastWon, saved level: $start): $lost lost wins, $lowered lowered levels," \
  "$broken broken stores, $ahead times analytics ahead of progress, $missing won levels without" \
  "their analytics line after the next start, $refused starts refused for a folder in use"
[ "$lost" -eq 0 ] && [ "$broken" -eq 0 ] && [ "$lowered" -eq 0 ] && [ "$ahead" -eq 0 ] &&
  [ "$missing" -eq 0 ]
