#!/usr/bin/env bash
# Starts the game: in a window where there is a display, otherwise one headless run.
set -euo pipefail
binary="$1"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "No display found: running headless instead."
exec "$binary" --headless --frames 600 "$@"
