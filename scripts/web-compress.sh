#!/usr/bin/env bash
# Writes FILE.gz (zopfli's smaller gzip where Debian's zopfli is installed, else gzip -9)
# and, where Debian's brotli is installed, FILE.br next to each text and binary file of the web
# folder, for servers that send precompressed files (and for the page, which asks for the .gz
# copies itself from a server that compresses nothing). Images are compressed already. A
# file is compressed again only when it changed.
# Usage: scripts/web-compress.sh FOLDER
set -euo pipefail
folder="$1"
have_brotli=0
command -v brotli >/dev/null 2>&1 && have_brotli=1
gz() { gzip -9 -n -c "$1" >"$1.gz"; }
command -v zopfli >/dev/null 2>&1 && gz() { zopfli --i5 -c "$1" >"$1.gz"; }
pids=()
for f in "$folder"/*; do
  case "$f" in *.gz|*.br|*.png) continue ;; esac
  [ -f "$f" ] || continue
  if ! [ "$f.gz" -nt "$f" ]; then
    gz "$f" &
    pids+=($!)
  fi
  if [ $have_brotli = 1 ] && ! [ "$f.br" -nt "$f" ]; then
    brotli -q 11 -f -o "$f.br" "$f" &
    pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
