#!/usr/bin/env bash
# Installs the built package into a fresh Debian tree the way a user would
# (`apt-get install ./monoride_*.deb`), then plays one level from the PATH with the built-in
# player. The tree comes from debootstrap, from the mirror this machine's apt sources name.
# Usage: scripts/deb-test.sh PACKAGE.deb [TREE]   (as root; TREE defaults to build/deb-test)
set -euo pipefail
cd "$(dirname "$0")/.."
deb="$(realpath "$1")"
tree="${2:-build/deb-test}"
[ "$(id -u)" = 0 ] || { echo "deb-test: needs root (debootstrap, chroot)" >&2; exit 1; }
. /etc/os-release
suite="${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"

# The first Debian mirror the apt sources name for this suite: one-line sources.list entries,
# then deb822 .sources files.
mirror_for() {
  local want="$1" files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && files+=("$f"); done
  for f in "${files[@]}"; do
    awk -v s="$want" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i ~ /:\/\//) {
        if ($(i + 1) == s) { print $i; exit } break } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v s="$want" 'BEGIN { RS = ""; FS = "\n" } {
        uri = ""; ok = 0; deb = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) deb = 1
          if ($i ~ /^URIs:/) { split($i, u, /[ \t]+/); uri = u[2] }
          if ($i ~ /^Suites:/) { n = split($i, w, /[ \t]+/); for (j = 2; j <= n; j++) if (w[j] == s) ok = 1 }
        }
        if (deb && ok && uri != "") { print uri; exit } }' "$f"
  done
}
mirror="$(mirror_for "$suite" | head -1)"
security="$(mirror_for "$suite-security" | head -1)"
[ -n "$mirror" ] || { echo "deb-test: no apt source for '$suite' found on this machine" >&2; exit 1; }

rm -rf "$tree"
mkdir -p "$tree"
root="$(realpath "$tree")/root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT
start=$SECONDS
echo "deb-test: a fresh $suite tree (debootstrap, minbase)"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$tree/debootstrap.log" 2>&1 ||
  { tail -20 "$tree/debootstrap.log" >&2; exit 1; }
{
  echo "deb $mirror $suite main"
  echo "deb $mirror $suite-updates main"
  [ -n "$security" ] && echo "deb $security $suite-security main"
} >"$root/etc/apt/sources.list"
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
in_tree() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
  HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
echo "deb-test: apt-get install ./$(basename "$deb")"
{ in_tree apt-get update && in_tree apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")"; } \
  >"$tree/apt.log" 2>&1 || { tail -30 "$tree/apt.log" >&2; exit 1; }
grep -E '^(Need to get|After this operation)' "$tree/apt.log" | sed 's/^/deb-test: /' || true
echo "deb-test: monoride --headless --autoplay --levels 1 --report -"
report="$(in_tree monoride --headless --autoplay --levels 1 --report - 2>"$tree/monoride.log")" ||
  { cat "$tree/monoride.log" >&2; exit 1; }
echo "$report"
case "$report" in
  *'"result":"win"'*) ;;
  *) echo "deb-test: the installed game did not report a won level" >&2; exit 1 ;;
esac
in_tree apt-get remove -y monoride >>"$tree/apt.log" 2>&1
in_tree sh -c '! command -v monoride && [ ! -e /usr/share/games/monoride ]' >/dev/null ||
  { echo "deb-test: removing the package left the game behind" >&2; exit 1; }
echo "deb-test: installed, played one level from the PATH and removed in $((SECONDS - start)) s"
