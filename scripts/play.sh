#!/usr/bin/env bash
# Starts the game: in a window where there is a display, otherwise one autoplayed level headless.
set -euo pipefail
binary="$1"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "No display found: playing one level headless with the built-in player instead."
exec "$binary" --headless --autoplay --levels 1 --report - "$@"
