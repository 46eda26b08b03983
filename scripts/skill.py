#!/usr/bin/env python3
"""Whether the seat follows the ride: many human-like rides per level, played headless.

    scripts/skill.py                          40 rides on each of levels 1-20, 4 at a time
    scripts/skill.py --levels 2-4,7 --rides 60 --jobs 8
    scripts/skill.py --binary build/asan/monoride --rides 10

Each ride is a random input script of the kind a person plays on a phone: the finger goes
down on the ready screen and holds the throttle, glides sideways every 0.6-2 s (a glide takes
0.15-0.5 s), and now and then lifts for a moment. Each level is also ridden once holding
straight, never steering. The game runs one level per ride (`--level N --levels 1 --report`),
with the ride's number as the seed of its generator.

Per level and template:
- Spearman's correlation of the seat with the player's own finish time (1 when a faster ride
  always takes a better seat; a level where every ride takes the same seat counts as 0);
- the seat of the fastest ride and of the slowest;
- the seat of the straight ride;
- how the seats are spread (count of 1st, 2nd, ...), and the median ride.
Goals, marked ok or OUT: Spearman >= 0.6 and the fastest ride 1st on every regular level from
2 on, >= 0.3 on level 1; the straight ride first on at most 1 in 4 regular levels from 2 on.
Exits 1 when a goal is missed, 2 on bad input or when the game fails.
"""
import argparse
import concurrent.futures
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCRIPT_LENGTH = 150.0  # seconds of touches: longer than any ride
FRAME_LIMIT = 60 * 200  # a ride that has not finished by then is reported as unfinished


def human_script(rng):
    """Touch lines of one human-like ride."""
    t = rng.uniform(0.6, 1.2)
    x = rng.uniform(0.4, 0.6)
    y = 0.72
    lines = [f"{t:.3f} down 0 {x:.3f} {y}"]
    down = True
    while t < SCRIPT_LENGTH:
        t += rng.uniform(0.6, 2.0)
        if down and rng.random() < 0.08:
            # A lift: the finger leaves the screen for a moment and comes back near where it was.
            lines.append(f"{t:.3f} up 0 {x:.3f} {y}")
            t += rng.uniform(0.15, 0.8)
            x = min(0.95, max(0.05, x + rng.uniform(-0.1, 0.1)))
            lines.append(f"{t:.3f} down 0 {x:.3f} {y}")
            continue
        # A glide: the finger rests until it starts, then slides to its new place.
        glide = rng.uniform(0.15, 0.5)
        lines.append(f"{t:.3f} move 0 {x:.3f} {y}")
        x = min(0.95, max(0.05, x + rng.choice([-1, 1]) * rng.uniform(0.08, 0.4)))
        t += glide
        lines.append(f"{t:.3f} move 0 {x:.3f} {y}")
    lines.append(f"{t + 1:.3f} up 0 {x:.3f} {y}")
    return "\n".join(lines) + "\n"


def straight_script():
    return "1.0 down 0 0.5 0.72\n300 up 0 0.5 0.72\n"


def ride(binary, assets, level, seed, script, folder):
    """Plays one level with the script; gives (seat, own finish time, template)."""
    name = os.path.join(folder, f"ride-{level}-{seed}")
    with open(name + ".touches", "w") as out:
        out.write(script)
    command = [binary, "--headless", "--level", str(level), "--levels", "1", "--seed", str(seed),
               "--frames", str(FRAME_LIMIT), "--data-dir", name + ".data", "--input-script",
               name + ".touches", "--report", name + ".jsonl"]
    if assets:
        command += ["--assets", assets]
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {result.returncode}:\n"
                           f"{result.stderr[-2000:]}")
    try:
        with open(name + ".jsonl") as source:
            line = json.loads(source.readline())
    except (OSError, ValueError):
        return None, None, None  # not finished within the frame limit
    player = next((s for s in line.get("seats", []) if s.get("seat") == line.get("seat")), {})
    return line.get("seat"), player.get("finish_time", line.get("time")), line.get("template")


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    result = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            result[order[k]] = (i + j) / 2.0 + 1.0
        i = j + 1
    return result


def spearman(xs, ys):
    """Spearman's rank correlation with ties; 0 when either side does not vary."""
    if len(xs) < 2:
        return 0.0
    rx, ry = ranks(xs), ranks(ys)
    mx, my = statistics.fmean(rx), statistics.fmean(ry)
    sxy = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    sxx = sum((a - mx) ** 2 for a in rx)
    syy = sum((b - my) ** 2 for b in ry)
    if sxx == 0.0 or syy == 0.0:
        return 0.0
    return sxy / (sxx * syy) ** 0.5


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            levels.extend(range(int(a), int(b) + 1))
        else:
            levels.append(int(part))
    if not levels or min(levels) < 1:
        raise ValueError(text)
    return levels


def special_templates(assets):
    with open(os.path.join(assets, "scenes", "game.json")) as source:
        scene = json.load(source)
    names = set()
    for root in scene.get("roots", []):
        for component in root.get("components", []):
            if component.get("type") == "LevelProvider":
                for entry in component.get("fields", {}).get("specialLevels", []):
                    names.add(os.path.splitext(os.path.basename(entry["Template"]))[0])
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "monoride"))
    parser.add_argument("--assets", help="the game's assets folder (default: the binary's own)")
    parser.add_argument("--levels", default="1-20", help="level numbers, e.g. 1-20 or 2,3,7")
    parser.add_argument("--rides", type=int, default=40, help="random rides per level")
    parser.add_argument("--seed", type=int, default=1, help="seed of the rides' scripts")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once")
    parser.add_argument("--rides-out", help="write every ride (level, seed, seat, time) as JSON")
    args = parser.parse_args()
    try:
        levels = parse_levels(args.levels)
    except ValueError:
        parser.error(f"--levels: expected numbers from 1 such as 1-20 or 2,3,7, not {args.levels}")
    if args.rides < 2 or args.jobs < 1:
        parser.error("--rides needs at least 2 and --jobs at least 1")
    if not os.access(args.binary, os.X_OK):
        print(f"skill: no game at {args.binary} (make build-release)", file=sys.stderr)
        return 2
    specials = special_templates(args.assets or os.path.join(ROOT, "assets"))

    work = []  # (level, seed, straight, script)
    for level in levels:
        for index in range(args.rides):
            rng = random.Random(f"{args.seed}:{level}:{index}")
            work.append((level, 1000 + index, False, human_script(rng)))
        work.append((level, 1, True, straight_script()))
    results = {}
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(ride, args.binary, args.assets, level, seed, script,
                               folder): (level, seed, straight)
                   for level, seed, straight, script in work}
        try:
            for future in concurrent.futures.as_completed(futures):
                results[futures[future]] = future.result()
        except RuntimeError as error:
            for future in futures:
                future.cancel()
            print(f"skill: {error}", file=sys.stderr)
            return 2

    if args.rides_out:
        with open(args.rides_out, "w") as out:
            json.dump([{"level": l, "seed": s, "straight": st, "seat": r[0], "time": r[1],
                        "template": r[2]} for (l, s, st), r in sorted(results.items())], out)

    ok = True
    straight_wins = 0
    straight_levels = 0
    print(f"{'level':>5} {'template':14s} {'rides':>5} {'spearman':>8} {'fastest':>7} "
          f"{'slowest':>7} {'straight':>8} {'median':>6}  seats 1st..5th   goal")
    for level in levels:
        rides = [results[(level, 1000 + i, False)] for i in range(args.rides)]
        done = [(seat, time) for seat, time, _ in rides if seat is not None and time is not None]
        template = next((t for _, _, t in rides if t), "?")
        straight_seat = results[(level, 1, True)][0]
        if not done:
            print(f"{level:5d} {template:14s} no ride finished   OUT")
            ok = False
            continue
        seats = [s for s, _ in done]
        times = [t for _, t in done]
        rho = spearman(seats, times)
        fastest = seats[times.index(min(times))]
        slowest = seats[times.index(max(times))]
        spread = [seats.count(k) for k in range(1, 6)]
        regular = template not in specials
        goal = ""
        if regular:
            want = 0.6 if level >= 2 else 0.3
            good = rho >= want and (level < 2 or fastest == 1) and len(done) == len(rides)
            goal = f">= {want:.1f}{', fastest 1st' if level >= 2 else ''}: " + \
                ("ok" if good else "OUT")
            ok = ok and good
            if level >= 2:
                straight_levels += 1
                straight_wins += straight_seat == 1
        else:
            goal = "(special)"
        print(f"{level:5d} {template:14s} {len(done):5d} {rho:8.2f} {fastest:7d} {slowest:7d} "
              f"{straight_seat if straight_seat is not None else '-':>8} "
              f"{statistics.median(times):6.1f}  {' '.join(f'{n:2d}' for n in spread)}   {goal}")
    if straight_levels:
        good = straight_wins * 4 <= straight_levels
        ok = ok and good
        print(f"holding straight first on {straight_wins} of {straight_levels} regular levels "
              f"from 2 on (want at most 1 in 4): {'ok' if good else 'OUT'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
