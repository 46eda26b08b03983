#!/usr/bin/env bash
# Configures and builds one CMake preset with little to read: on a terminal Ninja's one
# progress line that rewrites itself, elsewhere nothing; compiler errors in full either way.
# V=1 shows the configure step and every command.
# Usage: scripts/build.sh PRESET [TARGET ...]   (JOBS=N, CONFIGURE_ARGS='-DX=Y', V=1)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
shift
read -r -a extra <<<"${CONFIGURE_ARGS:-}"
configure=(cmake --preset "$preset" "${extra[@]}")
build=(cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}")
[ $# -gt 0 ] && build+=(--target "$@")
if [ "${V:-0}" = 1 ]; then
  "${configure[@]}"
  exec "${build[@]}" --verbose
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"${configure[@]}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
if [ -t 1 ]; then
  "${build[@]}"
else
  "${build[@]}" -- --quiet
fi
