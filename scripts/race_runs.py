"""Runs the game headless and reads its reports: what scripts/skill.py and scripts/pacing.py share.

    from race_runs import play, read_report, special_templates, player_entry

`play` runs the game with the given flags on a data folder of its own and gives back the lines of
its report (one JSON object per finished level); the helpers read what a line says about the
player and the field.
"""
import json
import math
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEFAULT_BINARY = os.path.join(ROOT, "build", "release", "monoride")
DEFAULT_ASSETS = os.path.join(ROOT, "assets")


class GameFailed(RuntimeError):
    """The game exited with a status other than 0."""


class BadReport(ValueError):
    """A report line that is not JSON."""


def special_templates(assets=None):
    """Names of the templates the game scene plays as special levels."""
    with open(os.path.join(assets or DEFAULT_ASSETS, "scenes", "game.json")) as source:
        scene = json.load(source)
    names = set()
    for root in scene.get("roots", []):
        for component in root.get("components", []):
            if component.get("type") != "LevelProvider":
                continue
            for entry in component.get("fields", {}).get("specialLevels", []):
                names.add(os.path.splitext(os.path.basename(entry["Template"]))[0])
    return names


def read_report(path):
    """The report's lines as JSON objects; a line that is not JSON raises BadReport."""
    lines = []
    with open(path) as source:
        for number, text in enumerate(source, 1):
            text = text.strip()
            if not text:
                continue
            try:
                lines.append(json.loads(text))
            except json.JSONDecodeError as error:
                raise BadReport(f"{path}:{number}: not JSON: {error}") from error
    return lines


def play(binary, flags, assets=None, script=None, folder=None, quiet_stdout=True):
    """Runs `binary --headless FLAGS --report ...` on a fresh data folder and gives the report's
    lines (empty when no level finished). With `script`, the text is played as --input-script.
    Raises GameFailed when the game exits with a status other than 0."""
    with tempfile.TemporaryDirectory(dir=folder) as work:
        report = os.path.join(work, "report.jsonl")
        command = [binary, "--headless", *flags, "--data-dir", os.path.join(work, "data"),
                   "--report", report]
        if script is not None:
            touches = os.path.join(work, "ride.touches")
            with open(touches, "w") as out:
                out.write(script)
            command += ["--input-script", touches]
        if assets:
            command += ["--assets", assets]
        result = subprocess.run(command, stdout=subprocess.DEVNULL if quiet_stdout else None,
                                stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            raise GameFailed(f"{' '.join(command)} exited with {result.returncode}:\n"
                             f"{result.stderr[-2000:]}")
        if not os.path.exists(report):
            return []
        return read_report(report)


def player_entry(line):
    """The player's entry among a report line's seats ({} when it is missing)."""
    for rider in line.get("seats", []):
        if rider.get("name") == "Player":
            return rider
    return {}


def finished(line):
    """The riders over the line, first first."""
    return sorted((s for s in line.get("seats", [])
                   if s.get("seat") is not None and s.get("finish_time") is not None),
                  key=lambda s: s["seat"])


def nearest_rider_behind(line):
    """Units the nearest rider still on the track had left when the report was written (the
    player's win in a one-level run); inf when every rider had crossed."""
    riding = [s["distance_to_finish"] for s in line.get("seats", [])
              if s.get("seat") is None and s.get("distance_to_finish") is not None]
    return min(riding) if riding else math.inf
