#!/usr/bin/env bash
# Builds the web game into build/web/ (the page, monoride.js/.wasm/.data, the manifest, icons
# and the service worker) and the node build of the command line (build/web-cmake/monoride.js).
# Usage: scripts/web-build.sh [JOBS] [TARGET...]   (targets default to the game and the node build)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-4}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(monoride_web monoride)
source scripts/web-env.sh
scripts/web-deps.sh "$jobs"
# The page ships only the glyphs a phone game shows (Latin, punctuation, arrows and symbols):
# the whole DejaVu fonts would be two thirds of the download.
fonts=build/web-fonts
glyphs="U+0020-007E,U+00A0-017F,U+2010-205F,U+20AC,U+2122,U+2190-21FF,U+2212,U+25A0-25FF"
glyphs="$glyphs,U+2600-26FF,U+2713-2717"
mkdir -p "$fonts"
for f in DejaVuSans DejaVuSans-Bold; do
  if [ ! -s "$fonts/$f.ttf" ] || [ scripts/web-build.sh -nt "$fonts/$f.ttf" ]; then
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$f.ttf" \
      --unicodes="$glyphs" --no-hinting --output-file="$fonts/$f.ttf" 2>/dev/null
  fi
done
build=build/web-cmake
# Configured once, and again when the compile flags change.
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$build/web-flags.txt" 2>/dev/null)" != "$WEB_GAME_FLAGS" ]; then
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMONORIDE_WERROR=ON -DMONORIDE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="$WEB_GAME_FLAGS" -DCMAKE_C_FLAGS_RELEASE="$WEB_GAME_FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$WEB_GAME_FLAGS" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >"$build.log" 2>&1 ||
    { cat "$build.log" >&2; rm -f "$build/CMakeCache.txt"; exit 1; }
  echo "$WEB_GAME_FLAGS" >"$build/web-flags.txt"
fi
# Quiet like the other builds: the log is shown when the build fails (V=1 shows everything).
if [ "${V:-0}" = 1 ]; then
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  echo "web: building ${targets[*]}"
  cmake --build "$build" -j "$jobs" --target "${targets[@]}" -- --no-print-directory \
    >"$build-build.log" 2>&1 || { grep -E -B2 -A12 "error|Error" "$build-build.log" | head -80 >&2
    echo "web: the build failed; the whole log is $build-build.log" >&2; exit 1; }
fi

for t in "${targets[@]}"; do [ "$t" = monoride_web ] && web=1; done
[ -n "${web:-}" ] || exit 0
out=build/web
mkdir -p "$out"
cp -p "$build"/web/monoride.js "$build"/web/monoride.wasm "$build"/web/monoride.data "$out/"
cp -p web/manifest.webmanifest web/icon-192.png web/icon-512.png "$out/"
# The build's version names the service worker's cache and the files' addresses, so a new
# build replaces the old one on the next visit.
version="$(cat "$out"/monoride.{js,wasm,data} web/index.html web/sw.js | sha256sum | cut -c1-16)"
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
# The page learns the sizes of what it loads, for its one loading bar.
/usr/bin/python3 scripts/web-page.py web/index.html "$version" "$out" >"$out/index.html"
# Precompressed next to each file, for servers that send them as they are (make web-play).
scripts/web-compress.sh "$out"
echo "web: build/web ready ($(du -sh --exclude='*.gz' --exclude='*.br' "$out" | cut -f1), version $version)"
