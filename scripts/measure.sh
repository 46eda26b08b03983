#!/usr/bin/env bash
# The game's own measurements, from a release build (cmake --preset release && cmake --build
# --preset release): start-up, race frame times under Xvfb on software GL, memory, and the
# autoplay benchmark. Needs hyperfine, xvfb-run and GNU time. Each figure is printed with the
# command that made it. Run from the repository root:
#   scripts/measure.sh            everything but the soak
#   scripts/measure.sh soak N     N autoplayed levels headless (peak memory and time)
set -euo pipefail

game=build/release/monoride
bench=build/release/bench/monoride_bench
screen='-screen 0 1280x720x24'
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

say() { printf '\n$ %s\n' "$*"; }

# Milliseconds, peak memory and time of a command run under GNU time.
peak() {
    say "$@"
    /usr/bin/time -f 'peak RSS %M KB, %e s' "$@" 2>&1 >/dev/null | tail -n 1
}

# The last line of --frame-stats output (JSON on standard error).
stats() {
    say "$@"
    "$@" 2>&1 >/dev/null | grep '"first_frame_ms"' | tail -n 1
}

if [[ "${1:-}" == soak ]]; then
    levels=${2:-1000}
    peak "$game" --headless --autoplay --levels "$levels" --seed 3 --report "$data/soak.jsonl" \
        --data-dir "$data/soak"
    exit 0
fi

say hyperfine -N --warmup 3 "$game --headless --frames 1 --data-dir D"
hyperfine -N --warmup 3 "$game --headless --frames 1 --data-dir $data/startup"

# First frame presented and ready-to-play screen, windowed: the process quits right after
# that frame was swapped, so the wall time covers start, that frame and the exit.
say xvfb-run -s "'$screen'" hyperfine -N --warmup 3 "$game --exit-after first-frame" \
    "$game --exit-after ready"
xvfb-run -a -s "$screen" hyperfine -N --warmup 3 \
    "$game --exit-after first-frame --data-dir $data/window" \
    "$game --exit-after ready --data-dir $data/window"
# The same milestones as the game sees them, in milliseconds since main started.
stats xvfb-run -a -s "$screen" "$game" --exit-after ready --frame-stats --data-dir "$data/window"

# Race frame times: one autoplayed level in the window.
rm -rf "$data/race"
stats xvfb-run -a -s "$screen" "$game" --autoplay --levels 1 --window-size 1280x720 \
    --frame-stats --data-dir "$data/race"
rm -rf "$data/race"
stats xvfb-run -a -s "$screen" taskset -c 0,1 "$game" --autoplay --levels 1 --frame-stats \
    --data-dir "$data/race"

# Peak memory: windowed while playing, headless over 10 and 100 levels.
rm -rf "$data/race"
say xvfb-run -s "'$screen'" /usr/bin/time "$game" --autoplay --levels 1
xvfb-run -a -s "$screen" /usr/bin/time -f 'peak RSS %M KB, %e s' "$game" --autoplay --levels 1 \
    --data-dir "$data/race" 2>&1 >/dev/null | tail -n 1
# What the platform costs before the game allocates anything: the smallest SDL2 + GL 3.3 window
# drawing one triangle.
say g++ -O2 scripts/gl_floor.cpp ... '&&' xvfb-run -s "'$screen'" /usr/bin/time gl_floor
g++ -O2 scripts/gl_floor.cpp $(sdl2-config --cflags --libs) -lepoxy -o "$data/gl_floor"
xvfb-run -a -s "$screen" /usr/bin/time -f 'peak RSS %M KB, %e s' "$data/gl_floor" 2>&1 |
    tail -n 1
for levels in 10 100; do
    rm -rf "$data/levels"
    peak "$game" --headless --autoplay --levels "$levels" --seed 3 --data-dir "$data/levels"
done

say "$bench" --benchmark_filter=BM_AutoplayLevel
"$bench" --benchmark_filter=BM_AutoplayLevel
