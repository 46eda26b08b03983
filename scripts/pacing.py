#!/usr/bin/env python3
"""How the levels pace over a long autoplayed run, from the game's own report.

    scripts/pacing.py                       plays 100 levels headless with the built-in player
                                            (build/release/monoride) and prints the figures
    scripts/pacing.py --levels 40 --seed 3  another run
    scripts/pacing.py --report FILE         figures of a report written before:
                                            monoride --headless --autoplay --levels 100 --report FILE

Figures, each with the range the content guide asks for:
- median ride of the regular levels (the player's time from start to finish): 25-45 s;
- median gap between the first and the second rider over the line, on regular levels: 0.5-2 s
  (a level whose second rider had not crossed when the win screen ended counts as a gap longer
  than any measured one);
- share of regular levels with a second rider within 3 s of the first: >= 80 %;
- share of levels the player wins in first place: 50-85 %;
- share of special levels: <= 20 %;
- the longest stand of a bot (below a fifth of its top speed) before it finished: <= 2 s.
Exits 1 when a figure is outside its range, 2 on bad input.
"""
import argparse
import math
import statistics
import sys

import race_runs


# Seconds the win screen waits before the report (the built-in player's tap on continue), and a
# bot's speed, to tell when a rider still on the track would have crossed.
REPORT_DELAY = 1.5
BOT_SPEED = 24.0


def gap(line):
    """Seconds between the first and the second rider over the line. When only one crossed before
    the report, the nearest rider still on the track (listed without a seat) is taken to cross at
    a bot's speed after it: an estimate that is never shorter than the wait; inf without one."""
    seats = race_runs.finished(line)
    if len(seats) >= 2:
        return seats[1]["finish_time"] - seats[0]["finish_time"]
    behind = race_runs.nearest_rider_behind(line)
    if len(seats) == 1 and math.isfinite(behind) and seats[0].get("seat") == line.get("seat"):
        return REPORT_DELAY + behind / BOT_SPEED
    return math.inf


def figures(lines, specials):
    regular = [l for l in lines if l.get("template") not in specials]
    rides = [l["time"] for l in regular if l.get("result") == "win"]
    gaps = [g for g in (gap(l) for l in regular) if g is not None]
    first = sum(1 for l in lines if l.get("seat") == 1)
    special = len(lines) - len(regular)
    close = sum(1 for g in gaps if g <= 3.0)
    n = len(lines)
    return [
        ("median regular ride (s)", statistics.median(rides) if rides else math.nan,
         lambda v: 25.0 <= v <= 45.0, "25-45"),
        ("median gap first-second, regular (s)",
         statistics.median(gaps) if gaps else math.nan, lambda v: 0.5 <= v <= 2.0, "0.5-2"),
        ("second within 3 s, regular (%)", 100.0 * close / len(gaps) if gaps else math.nan,
         lambda v: v >= 80.0, ">= 80"),
        ("player first (%)", 100.0 * first / n, lambda v: 50.0 <= v <= 85.0, "50-85"),
        ("special levels (%)", 100.0 * special / n, lambda v: v <= 20.0, "<= 20"),
        ("longest stand of a bot (s)", longest_bot_stand(lines), lambda v: v <= 2.0, "<= 2"),
    ]


def longest_bot_stand(lines):
    stands = [s.get("longest_stand", 0.0) for l in lines for s in l.get("seats", [])
              if s.get("name") != "Player"]
    return max(stands) if stands else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--report", help="a report written before; without it the game plays")
    parser.add_argument("--binary", default=race_runs.DEFAULT_BINARY)
    parser.add_argument("--assets", default=race_runs.DEFAULT_ASSETS)
    parser.add_argument("--levels", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--by-template", action="store_true", help="also a line per template")
    args = parser.parse_args()
    if args.levels < 1:
        parser.error("--levels needs a positive number")
    try:
        if args.report:
            lines = race_runs.read_report(args.report)
        else:
            flags = ["--autoplay", "--levels", str(args.levels), "--seed", str(args.seed)]
            print(f"$ {args.binary} --headless {' '.join(flags)} --report ...", file=sys.stderr)
            lines = race_runs.play(args.binary, flags)
    except (race_runs.GameFailed, race_runs.BadReport, OSError) as error:
        print(f"pacing: {error}", file=sys.stderr)
        return 2
    if not lines:
        print("pacing: the report has no level", file=sys.stderr)
        return 2
    specials = race_runs.special_templates(args.assets)
    print(f"{len(lines)} levels")
    ok = True
    for name, value, good, wanted in figures(lines, specials):
        mark = "ok" if good(value) else "OUT"
        ok = ok and good(value)
        print(f"{name:40s} {value:7.2f}   want {wanted:7s} {mark}")
    if args.by_template:
        by = {}
        for line in lines:
            by.setdefault(line.get("template"), []).append(line)
        for name in sorted(by):
            group = by[name]
            g = [x for x in (gap(l) for l in group) if x is not None]
            print(f"  {name:16s} n={len(group):3d} ride={statistics.median(l['time'] for l in group):5.1f}"
                  f" first={sum(l.get('seat') == 1 for l in group):3d}"
                  f" gap={statistics.median(g) if g else math.nan:5.2f}"
                  f" stand={longest_bot_stand(group):4.1f}"
                  f" levels={','.join(str(l['level']) for l in group[:6])}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
