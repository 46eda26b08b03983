#!/usr/bin/env bash
# Installs the Debian packages of the given groups (deps/<group>.txt, one package a line),
# only those missing, without upgrading what is already installed.
# Usage: scripts/deps.sh GROUP [GROUP ...]   e.g. scripts/deps.sh play test
set -euo pipefail
cd "$(dirname "$0")/.."
packages=()
for group in "$@"; do
  list="deps/$group.txt"
  [ -f "$list" ] || { echo "deps: no package group '$group' ($list)" >&2; exit 2; }
  while read -r p _; do
    case "$p" in ''|\#*) continue ;; esac
    packages+=("$p")
  done <"$list"
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" != "0" ]; then
  echo "Missing packages ($*). Run:"
  echo "  sudo apt-get install --no-install-recommends -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Package lists once per machine (or when they are older than a day).
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
  apt-get update -qq >/dev/null
fi
opts=(-y -q --no-install-recommends --no-upgrade -o Dpkg::Use-Pty=0)
size=$(apt-get install "${opts[@]}" --dry-run "${missing[@]}" 2>/dev/null |
  sed -n 's/^Inst \([^ ]*\).*/\1/p' | wc -l)
need=$(apt-get install "${opts[@]}" --assume-no "${missing[@]}" 2>/dev/null |
  sed -n 's/^Need to get \([^/]*\).*/\1/p' | sed 's/ of archives.*//' | head -1 || true)
[ ${#missing[@]} -eq 1 ] && noun=package || noun=packages
echo "Installing ${#missing[@]} missing $noun for '$*' ($size with what they need): ${need:-nothing} to download."
apt-get install "${opts[@]}" "${missing[@]}" >/tmp/monoride-apt.log 2>&1 ||
  { cat /tmp/monoride-apt.log >&2; exit 1; }
