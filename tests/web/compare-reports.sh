#!/usr/bin/env bash
# The same autoplayed levels, with the same seed and flags, must give the same report byte for
# byte from the native build and from the wasm build run under node.
#   tests/web/compare-reports.sh NATIVE_BINARY WASM_NODE_JS
set -euo pipefail
native="$1"
wasm="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cases=(
  "--seed 7 --levels 8"
  "--seed 11 --levels 4 --level 12"
  "--seed 3 --levels 3 --level 40"
)
failed=0
for i in "${!cases[@]}"; do
  read -r -a flags <<<"${cases[$i]}"
  if ! "$native" --headless --autoplay "${flags[@]}" --data-dir "$work/n$i" \
    --report "$work/native$i.jsonl" 2>"$work/native$i.err"; then
    echo "FAIL ${cases[$i]}: the native build failed: $(head -3 "$work/native$i.err")"
    failed=1
    continue
  fi
  if ! node --no-experimental-fetch "$wasm" --headless --autoplay "${flags[@]}" --data-dir "$work/w$i" \
    --report "$work/wasm$i.jsonl" 2>"$work/wasm$i.err"; then
    echo "FAIL ${cases[$i]}: the wasm build failed: $(head -3 "$work/wasm$i.err")"
    failed=1
    continue
  fi
  levels=$(wc -l <"$work/native$i.jsonl")
  if [ "$levels" -eq 0 ]; then
    echo "FAIL ${cases[$i]}: the native build reported no level"
    failed=1
  elif cmp -s "$work/native$i.jsonl" "$work/wasm$i.jsonl"; then
    echo "ok   ${cases[$i]}: $levels reports, the same byte for byte"
  else
    echo "FAIL ${cases[$i]}: the reports differ"
    diff "$work/native$i.jsonl" "$work/wasm$i.jsonl" | head -6
    failed=1
  fi
done
exit $failed
