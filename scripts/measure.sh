#!/usr/bin/env bash
# The game's own measurements, from a release build with the benchmark
# (CONFIGURE_ARGS=-DMONORIDE_BENCH=ON scripts/build.sh release monoride monoride_bench
# monoride_install_files), each beside the same figure of the platform's floor (the smallest
# SDL2 + GL program, scripts/gl_floor.cpp) in the same run: start-up windowed with a cold and a
# warm shader cache, race frame times under Xvfb on software GL at 1280x720, peak memory in a
# race, the installed size, the web build's data, and the benchmarks. Needs hyperfine, xvfb-run
# and GNU time (deps/bench.txt). Each figure is printed with the command that made it. Frames
# are measured on MEASURE_CORES (default 0,1,2: three cores, as a phone has for a game).
# Run from the repository root:
#   scripts/measure.sh            everything but the soak
#   scripts/measure.sh soak N     N autoplayed levels headless (peak memory and time)
set -euo pipefail

game=$PWD/build/release/monoride
bench=$PWD/build/release/bench/monoride_bench
cores=${MEASURE_CORES:-0,1,2}
screen='-screen 0 1280x720x24'
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pin=(taskset -c "$cores")

say() { printf '\n$ %s\n' "$*"; }

# Milliseconds, peak memory and time of a command run under GNU time.
peak() {
    say "$@"
    /usr/bin/time -f 'peak RSS %M KB, %e s' "$@" 2>&1 >/dev/null | tail -n 1
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# A field of the JSON lines on standard input (the first match on each line).
field() { grep -o "\"$1\":[0-9.]*" | cut -d: -f2; }

if [[ "${1:-}" == soak ]]; then
    levels=${2:-1000}
    peak "$game" --headless --autoplay --levels "$levels" --seed 3 --report "$data/soak.jsonl" \
        --data-dir "$data/soak"
    exit 0
fi

floor=$data/gl_floor
g++ -O2 scripts/gl_floor.cpp $(sdl2-config --cflags --libs) -lepoxy -o "$floor"

say hyperfine -N --warmup 3 "$game --headless --frames 1 --data-dir D"
hyperfine -N --warmup 3 "$game --headless --frames 1 --data-dir $data/startup"

# First frame presented and ready-to-play screen, windowed: the process quits right after that
# frame was swapped, so the wall time covers start, that frame and the exit. Warm: Mesa's shader
# cache and the game's kept program binaries are there; cold: neither is (a first launch).
say xvfb-run -s "'$screen'" "${pin[*]}" hyperfine -N --warmup 3 "gl_floor 1" \
    "$game --exit-after first-frame" "$game --exit-after ready"
xvfb-run -a -s "$screen" "${pin[@]}" hyperfine -N --warmup 3 --runs 15 \
    -n "floor first frame (warm)" "$floor 1" \
    -n "first frame (warm)" "$game --exit-after first-frame --data-dir $data/window" \
    -n "ready (warm)" "$game --exit-after ready --data-dir $data/window"
say MESA_SHADER_CACHE_DISABLE=true xvfb-run -s "'$screen'" "${pin[*]}" hyperfine -N \
    --prepare "'rm -rf D'" "gl_floor 1" "$game --exit-after first-frame --data-dir D" \
    "$game --exit-after ready --data-dir D"
MESA_SHADER_CACHE_DISABLE=true xvfb-run -a -s "$screen" "${pin[@]}" hyperfine -N --warmup 1 \
    --runs 15 --prepare "rm -rf $data/cold" \
    -n "floor first frame (cold)" "$floor 1" \
    -n "first frame (cold)" "$game --exit-after first-frame --data-dir $data/cold" \
    -n "ready (cold)" "$game --exit-after ready --data-dir $data/cold"
# The same milestones as the game sees them, in milliseconds since main started (median of 5).
say xvfb-run -s "'$screen'" "${pin[*]}" "$game" --exit-after ready --frame-stats
for run in 1 2 3 4 5; do
    xvfb-run -a -s "$screen" "${pin[@]}" "$game" --exit-after ready --frame-stats \
        --data-dir "$data/window" 2>&1 >/dev/null | grep '"first_frame_ms"' | tail -n 1
done >"$data/milestones"
echo "first frame $(field first_frame_ms <"$data/milestones" | median) ms," \
    "ready $(field ready_ms <"$data/milestones" | median) ms (medians of 5)"

# Race frame times at 1280x720: one autoplayed level in the window, three times, beside the
# floor's frame (a clear and one triangle over the screen) at the same size.
say xvfb-run -s "'$screen'" "${pin[*]}" "$game" --autoplay --levels 1 --window-size 1280x720 \
    --frame-stats '(3 runs)' ';' gl_floor 600 1280x720 '(3 runs)'
for run in 1 2 3; do
    rm -rf "$data/race"
    xvfb-run -a -s "$screen" "${pin[@]}" "$game" --autoplay --levels 1 --window-size 1280x720 \
        --frame-stats --data-dir "$data/race" 2>&1 >/dev/null | grep '"first_frame_ms"' |
        tail -n 1 | tee -a "$data/race.jsonl"
    xvfb-run -a -s "$screen" "${pin[@]}" "$floor" 600 1280x720 2>&1 | tee -a "$data/floor.jsonl"
done
echo "race frame: median $(field median_ms <"$data/race.jsonl" | median) ms," \
    "p95 $(field p95_ms <"$data/race.jsonl" | median) ms;" \
    "floor frame: median $(field median_ms <"$data/floor.jsonl" | median) ms," \
    "p95 $(field p95_ms <"$data/floor.jsonl" | median) ms (medians of 3)"

# Peak memory: windowed while racing at 1280x720, beside the floor at the same size.
rm -rf "$data/race"
say xvfb-run -s "'$screen'" /usr/bin/time "$game" --autoplay --levels 1 --window-size 1280x720 \
    ';' /usr/bin/time gl_floor 300 1280x720
xvfb-run -a -s "$screen" /usr/bin/time -f 'game: peak RSS %M KB, %e s' "$game" --autoplay \
    --levels 1 --window-size 1280x720 --data-dir "$data/race" 2>&1 >/dev/null | tail -n 1
xvfb-run -a -s "$screen" /usr/bin/time -f 'floor: peak RSS %M KB, %e s' "$floor" 300 1280x720 \
    2>&1 | tail -n 1
for levels in 10 100; do
    rm -rf "$data/levels"
    peak "$game" --headless --autoplay --levels "$levels" --seed 3 --data-dir "$data/levels"
done

# Installed size: what `make install` lays down (binary stripped, as the package has it).
say cmake --install build/release --strip '&&' du --apparent-size
DESTDIR="$data/installed" cmake --install build/release --prefix /usr --strip >/dev/null
echo "installed: $(du -sb --apparent-size "$data/installed" | cut -f1) bytes" \
    "($(du -sb --apparent-size "$data/installed/usr/share/games" | cut -f1) bytes of data)"

# The web build's download, gzipped as a server sends it (when build/web was made).
if [ -f build/web/monoride.data ]; then
    say gzip -9 '<' build/web/monoride.'{data,wasm,js}' '|' wc -c
    for f in build/web/monoride.data build/web/monoride.wasm build/web/monoride.js; do
        echo "$f: $(wc -c <"$f") bytes, $(gzip -9 <"$f" | wc -c) gzipped"
    done
fi

say "${pin[*]}" "$bench" --benchmark_filter='BM_RiderSpawn|BM_RaceFrame/|BM_AutoplayLevel'
"${pin[@]}" "$bench" --benchmark_filter='BM_RiderSpawn|BM_RaceFrame/|BM_AutoplayLevel'
