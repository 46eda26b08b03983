#!/usr/bin/env bash
# Checks the built package the way a distribution would before taking it: lintian without an
# error or a warning, and its desktop entry and AppStream metadata valid as shipped.
# Usage: scripts/deb-check.sh PACKAGE.deb
set -euo pipefail
deb="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
status=0
echo "deb-check: lintian $(basename "$deb")"
# lintian names each finding (E: error, W: warning, I: information); any E or W fails.
findings="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)"
[ -n "$findings" ] && echo "$findings"
if grep -q '^[EW]: ' <<<"$findings"; then
  echo "deb-check: lintian found errors or warnings" >&2
  status=1
fi
dpkg-deb -x "$deb" "$tree"
for desktop in "$tree"/usr/share/applications/*.desktop; do
  echo "deb-check: desktop-file-validate ${desktop#"$tree"}"
  desktop-file-validate "$desktop" || status=1
done
for metainfo in "$tree"/usr/share/metainfo/*.xml; do
  echo "deb-check: appstreamcli validate ${metainfo#"$tree"}"
  appstreamcli validate --no-net "$metainfo" || status=1
done
[ $status = 0 ] && echo "deb-check: lintian, the desktop entry and the AppStream metadata pass"
exit $status
