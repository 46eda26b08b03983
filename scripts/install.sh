#!/usr/bin/env bash
# Installs build/release under PREFIX (staged under DESTDIR when set) and notes, next to
# CMake's list of installed files, the folders that did not exist before, so that
# scripts/uninstall.sh can remove them again once they are empty.
# Usage: scripts/install.sh PREFIX   (DESTDIR=/stage)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$1"
build=build/release
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# The layout the install makes, learnt by staging it in an empty folder first.
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
made="$build/install_folders.txt"
[ -f "$made" ] || : >"$made"
while IFS= read -r dir; do
  target="${DESTDIR:-}${dir#"$stage"}"
  [ -d "$target" ] || grep -qxF -- "$target" "$made" || echo "$target" >>"$made"
done < <(find "$stage" -mindepth 1 -type d | sort)
cmake --install "$build" --prefix "$prefix" | grep -v '^-- Up-to-date' || true
# Debian puts games in PREFIX/games, which is on every user's PATH but not on root's.
[ -n "${DESTDIR:-}" ] || case ":$PATH:" in
  *":$prefix/games:"*) ;;
  *) echo "install: $prefix/games is not on this PATH (root's has no games folder): start $prefix/games/monoride" ;;
esac
