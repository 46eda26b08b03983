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
  # What a root install would fetch, from a simulation (which needs no root): the packages it
  # brings in and the sum of their download sizes.
  mapfile -t fetched < <(apt-get -s install --no-install-recommends "${missing[@]}" 2>/dev/null |
    sed -n 's/^Inst \([^ ]*\) .*/\1/p')
  bytes=0
  if [ ${#fetched[@]} -gt 0 ]; then
    bytes=$(apt-cache show --no-all-versions "${fetched[@]}" 2>/dev/null |
      awk '/^Size: / { s += $2 } END { printf "%d", s }')
  fi
  size="$(awk -v b="$bytes" 'BEGIN { if (b >= 1e6) printf "%.0f MB", b / 1e6; else printf "%.0f kB", b / 1e3 }')"
  install="apt-get install --no-install-recommends -y ${missing[*]}"
  if command -v sudo >/dev/null 2>&1; then run="sudo $install"; else run="su -c '$install'"; fi
  [ ${#missing[@]} -eq 1 ] && noun=package || noun=packages
  echo "deps: ${#missing[@]} $noun missing for '$*' (${#fetched[@]} with what they need, $size to download); as root run: $run" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Package lists once per machine (or when they are older than a day).
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
  apt-get update -qq >/dev/null
fi
opts=(-y -q --no-install-recommends --no-upgrade -o Dpkg::Use-Pty=0)
plan() { apt-get install "${opts[@]}" --dry-run "$@" 2>/dev/null | grep '^Inst ' || true; }

# A new -dev package may need its installed library at the newest version (libc6-dev and
# libc6, uuid-dev and libuuid1...), which would upgrade the base system. Where the installed
# version is still to be had, the package of the same source is asked for at that version
# instead, so that the base system stays as it was; what cannot be matched is upgraded.
request=("${missing[@]}")
extra=()
for _ in 1 2 3; do
  steps="$(plan "${request[@]}")"
  upgrades="$(sed -n 's/^Inst \([^ ]*\) \[\([^]]*\)\].*/\1 \2/p' <<<"$steps")"
  [ -n "$upgrades" ] || break
  mapfile -t fresh < <(sed -n 's/^Inst \([^ ]*\) (.*/\1/p' <<<"$steps")
  # package source, for every package the plan installs anew
  sources="$(apt-cache show --no-all-versions "${fresh[@]}" 2>/dev/null | awk '
    /^Package: / { if (p != "") print p, (s == "" ? p : s); p = $2; s = "" }
    /^Source: / { s = $2 }
    END { if (p != "") print p, (s == "" ? p : s) }')"
  pins=()
  while read -r pkg old; do
    src="$(dpkg-query -W -f='${source:Package}' "$pkg" 2>/dev/null)" || continue
    for new in $(awk -v s="$src" '$2 == s { print $1 }' <<<"$sources"); do
      if apt-cache madison "$new" | awk -F'|' -v v="$old" '{ gsub(/ /, "", $2) } $2 == v { f = 1 } END { exit !f }'; then
        pins+=("$new=$old")
      fi
    done
  done <<<"$upgrades"
  [ ${#pins[@]} -gt 0 ] || break
  for pin in "${pins[@]}"; do
    name="${pin%%=*}"
    kept=()
    for r in "${request[@]}"; do [ "${r%%=*}" = "$name" ] || kept+=("$r"); done
    [ ${#kept[@]} -eq ${#request[@]} ] && extra+=("$name")
    request=("${kept[@]}" "$pin")
  done
done

size=$(plan "${request[@]}" | wc -l)
need=$(apt-get install "${opts[@]}" --assume-no "${request[@]}" 2>/dev/null |
  sed -n 's/^Need to get \([^/]*\).*/\1/p' | sed 's/ of archives.*//' | head -1 || true)
[ ${#missing[@]} -eq 1 ] && noun=package || noun=packages
echo "Installing ${#missing[@]} missing $noun for '$*' ($size with what they need): ${need:-nothing} to download."
log="$(mktemp)"
apt-get install "${opts[@]}" "${request[@]}" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; exit 1; }
rm -f "$log"
# Those asked for only to match a version stay marked as pulled in by the others.
[ ${#extra[@]} -eq 0 ] || apt-mark auto "${extra[@]}" >/dev/null
