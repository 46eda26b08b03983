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
- how the seats are spread (count of 1st, 2nd, ...), and the median ride;
- the sloppy rides (6 knocks or more): how many, how many of them took 1st, and by how much the
  widest of those wins was (units the nearest rider still had to go at the player's finish).
Goals, marked ok or OUT: Spearman >= 0.6 and the fastest ride 1st on every regular level from
2 on, >= 0.3 on level 1; the straight ride first on at most 1 in 4 regular levels from 2 on; of
the sloppy rides on regular levels from 2 on, at most 1 in 5 first.
Exits 1 when a goal is missed, 2 on bad input or when the game fails.
"""
import argparse
import collections
import concurrent.futures
import json
import math
import os
import random
import statistics
import sys

import race_runs

SCRIPT_LENGTH = 150.0  # seconds of touches: longer than any ride
FRAME_LIMIT = 60 * 200  # a ride that has not finished by then is reported as unfinished
# A sloppy ride: this many knocks or more. It should lose seats, not win with the field far behind.
SLOPPY_HITS = 6

# What one ride came to: the player's seat and own finish time, the level's template, the
# player's knocks, and how many units the nearest rider still on the track had left at the
# player's finish.
Ride = collections.namedtuple("Ride", "seat time template hits behind")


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


def ride(binary, assets, level, seed, script):
    """Plays one level with the script; gives what the ride came to (seat None when the player
    did not finish within the frame limit)."""
    lines = race_runs.play(binary, ["--level", str(level), "--levels", "1", "--seed", str(seed),
                                    "--frames", str(FRAME_LIMIT)], assets, script)
    if not lines:
        return Ride(None, None, None, None, None)
    line = lines[0]
    player = race_runs.player_entry(line)
    return Ride(line.get("seat"), player.get("finish_time", line.get("time")), line.get("template"),
                player.get("obstacle_hits", 0), race_runs.nearest_rider_behind(line))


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


def level_line(level, template, rides, straight_seat, special):
    """The printed line of one level and whether its goals hold."""
    done = [r for r in rides if r.seat is not None and r.time is not None]
    if not done:
        return f"{level:5d} {template:14s} no ride finished   OUT", False
    seats = [r.seat for r in done]
    times = [r.time for r in done]
    rho = spearman(seats, times)
    fastest = seats[times.index(min(times))]
    slowest = seats[times.index(max(times))]
    spread = [seats.count(k) for k in range(1, 6)]
    sloppy = [r for r in done if r.hits >= SLOPPY_HITS]
    sloppy_wins = [r for r in sloppy if r.seat == 1]
    lead = max((r.behind for r in sloppy_wins), default=None)
    sloppy_text = f"{len(sloppy):3d} {len(sloppy_wins):3d} " + \
        (f"{lead:5.1f}" if lead is not None and math.isfinite(lead) else
         ("  all" if lead is not None else "    -"))
    good = True
    counts = (len(sloppy), len(sloppy_wins))
    if special:
        goal = "(special)"
    else:
        want = 0.6 if level >= 2 else 0.3
        good = rho >= want and (level < 2 or fastest == 1) and len(done) == len(rides)
        goal = f">= {want:.1f}{', fastest 1st' if level >= 2 else ''}: " + ("ok" if good else "OUT")
    text = (f"{level:5d} {template:14s} {len(done):5d} {rho:8.2f} {fastest:7d} {slowest:7d} "
            f"{straight_seat if straight_seat is not None else '-':>8} "
            f"{statistics.median(times):6.1f}  {' '.join(f'{n:2d}' for n in spread)}  "
            f"{sloppy_text}   {goal}")
    return text, good, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=race_runs.DEFAULT_BINARY)
    parser.add_argument("--assets", help="the game's assets folder (default: the binary's own)")
    parser.add_argument("--levels", default="1-20", help="level numbers, e.g. 1-20 or 2,3,7")
    parser.add_argument("--rides", type=int, default=40, help="random rides per level")
    parser.add_argument("--seed", type=int, default=1, help="seed of the rides' scripts")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once")
    parser.add_argument("--rides-out", help="write every ride (level, seed, seat, time, knocks, "
                        "units the nearest rider behind had left) as JSON")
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
    specials = race_runs.special_templates(args.assets)

    work = []  # (level, seed, straight, script)
    for level in levels:
        for index in range(args.rides):
            rng = random.Random(f"{args.seed}:{level}:{index}")
            work.append((level, 1000 + index, False, human_script(rng)))
        work.append((level, 1, True, straight_script()))
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(ride, args.binary, args.assets, level, seed, script):
                   (level, seed, straight) for level, seed, straight, script in work}
        try:
            for future in concurrent.futures.as_completed(futures):
                results[futures[future]] = future.result()
        except (race_runs.GameFailed, race_runs.BadReport) as error:
            for future in futures:
                future.cancel()
            print(f"skill: {error}", file=sys.stderr)
            return 2

    if args.rides_out:
        with open(args.rides_out, "w") as out:
            json.dump([{"level": l, "seed": s, "straight": st, "seat": r.seat, "time": r.time,
                        "template": r.template, "hits": r.hits,
                        "behind": r.behind if r.behind is None or math.isfinite(r.behind) else None}
                       for (l, s, st), r in sorted(results.items())], out)

    ok = True
    straight_wins = 0
    straight_levels = 0
    sloppy_rides = 0
    sloppy_wins = 0
    print(f"{'level':>5} {'template':14s} {'rides':>5} {'spearman':>8} {'fastest':>7} "
          f"{'slowest':>7} {'straight':>8} {'median':>6}  seats 1st..5th  sloppy 1st lead   goal")
    for level in levels:
        rides = [results[(level, 1000 + i, False)] for i in range(args.rides)]
        template = next((r.template for r in rides if r.template), "?")
        straight_seat = results[(level, 1, True)].seat
        special = template in specials
        text, good, (sloppy, sloppy_firsts) = level_line(level, template, rides, straight_seat,
                                                         special)
        print(text)
        ok = ok and good
        if not special and level >= 2:
            straight_levels += 1
            straight_wins += straight_seat == 1
            sloppy_rides += sloppy
            sloppy_wins += sloppy_firsts
    if straight_levels:
        good = straight_wins * 4 <= straight_levels
        ok = ok and good
        print(f"holding straight first on {straight_wins} of {straight_levels} regular levels "
              f"from 2 on (want at most 1 in 4): {'ok' if good else 'OUT'}")
    if sloppy_rides:
        good = sloppy_wins * 5 <= sloppy_rides
        ok = ok and good
        print(f"rides with {SLOPPY_HITS} knocks or more first on {sloppy_wins} of {sloppy_rides} "
              f"on regular levels from 2 on (want at most 1 in 5): {'ok' if good else 'OUT'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
