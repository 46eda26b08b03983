#!/usr/bin/env bash
# Removes what scripts/install.sh installed from build/release: every installed file, then
# the folders the install made, deepest first, where they are empty (a folder that holds
# something else stays, and so do the folders that were there before).
# Usage: scripts/uninstall.sh   (DESTDIR=/stage, as given to the install)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
[ -f "$build/install_manifest.txt" ] || { echo "nothing installed from $build"; exit 1; }
sed "s|^|${DESTDIR:-}|" "$build/install_manifest.txt" | xargs -d '\n' rm -fv |
  sed 's/^removed /uninstall: removed /'
folders="$build/install_folders.txt"
if [ -f "$folders" ]; then
  removed=0
  while IFS= read -r dir; do
    [ -n "$dir" ] && rmdir "$dir" 2>/dev/null && removed=$((removed + 1))
  done < <(awk '{ print length($0) "\t" $0 }' "$folders" | sort -rn | cut -f2-)
  echo "uninstall: removed $removed empty folders the install made"
  rm -f "$folders"
fi
