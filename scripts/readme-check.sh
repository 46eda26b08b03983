#!/usr/bin/env bash
# Runs the README's commands the way a newcomer would after `make play` and `make test`: every
# line of its sh blocks and every inline `monoride ...` command (run as build/release/monoride),
# in this checkout, with saved data in a folder of its own. Left out: `make play` / `make test`
# themselves (what comes before), the web build's commands (`make web-test` runs them), the
# package (`make deb-test`) and the long measurements. The install and uninstall lines run into a
# DESTDIR stage, which must be empty again afterwards.
# Usage: scripts/readme-check.sh   (as root, or where the README's packages are installed)
set -euo pipefail
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
# What the sound commands write into the checkout; removed afterwards unless it was there before.
made=()
for f in ride.raw ride.wav out; do [ -e "$f" ] || made+=("$f"); done
cleanup() {
  rm -rf "$work"
  [ ${#made[@]} -eq 0 ] || rm -rf "${made[@]}"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data"
# Without a display, as in CI: `make play` plays a level headless instead of opening a window.
unset DISPLAY WAYLAND_DISPLAY
skip='^(make (play|test)$|make (web|web-[a-z-]+|deb|deb-test|bench|fuzz)( |$)|sudo apt-get |scripts/(measure|kill-test|web-[a-z-]+)\.sh)'
commands=()
# Lines of the sh blocks, without their trailing comments.
while IFS= read -r line; do
  commands+=("$line")
done < <(awk '/^```sh/ { f = 1; next } /^```/ { f = 0; next }
  f { sub(/[ \t]+#.*$/, ""); if ($0 != "") print }' README.md)
# Inline commands of the game's binary.
while IFS= read -r line; do
  commands+=("$line")
done < <(grep -o '`\(build/release/\)\?monoride --[^`]*`' README.md | tr -d '`' |
  grep -v '\.\.\.' | sed 's|^monoride |build/release/monoride |' | sort -u)
ran=0
for command in "${commands[@]}"; do
  [[ "$command" =~ $skip ]] && continue
  if [[ "$command" =~ ^sudo\ make\ (install|uninstall) ]]; then
    command="make ${BASH_REMATCH[1]} DESTDIR=$work/stage"
  fi
  echo "readme: $command"
  if ! (timeout 600 bash -c "$command") >"$work/out.log" 2>&1; then
    tail -20 "$work/out.log" >&2
    echo "readme-check: this README command fails: $command" >&2
    exit 1
  fi
  ran=$((ran + 1))
done
if [ -d "$work/stage" ] && [ -n "$(find "$work/stage" -mindepth 1 -print -quit)" ]; then
  find "$work/stage" -mindepth 1 | head -20 >&2
  echo "readme-check: make uninstall left the above in the stage" >&2
  exit 1
fi
echo "readme-check: the README's $ran commands work"
