#!/usr/bin/env bash
# Writes FILE.gz (gzip -9) and, where Debian's brotli is installed, FILE.br next to each text
# and binary file of the web folder, for servers that send precompressed files. Images are
# compressed already. A file is compressed again only when it changed.
# Usage: scripts/web-compress.sh FOLDER
set -euo pipefail
folder="$1"
have_brotli=0
command -v brotli >/dev/null 2>&1 && have_brotli=1
pids=()
for f in "$folder"/*; do
  case "$f" in *.gz|*.br|*.png) continue ;; esac
  [ -f "$f" ] || continue
  [ "$f.gz" -nt "$f" ] || gzip -9 -n -c "$f" >"$f.gz"
  if [ $have_brotli = 1 ] && ! [ "$f.br" -nt "$f" ]; then
    brotli -q 11 -f -o "$f.br" "$f" &
    pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
