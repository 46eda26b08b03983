#!/usr/bin/env python3
"""Writes the level templates of assets/levels/ from the short descriptions below.

Each level is a track (a spline path with a ribbon mesh and its collider on the ground
layer), kerbs, a ground plane, track pieces laid out by distance and lane along the path
(obstacles, breakables, speed-up zones, trampolines, walls), scattered and spinning
decorations, the finish (trigger, arch, finish camera) and the Beginning / Ending points.
The riders are placed by the game at the PlayerSlot / BotSlot children.

The parts that follow the skin (track, kerbs, ground, walls, obstacles, pads, decorations,
the finish) carry a SkinSetter naming their colour tag; their material keeps the colour of
the first skin, so that a template shown without the skins manager still looks right.

    python3 tools/make_levels.py          # rewrites assets/levels/*.json
"""
import json
import math
import os
import random
import re

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ROOT = os.path.join(ASSETS, "levels")

GROUND_LAYER = 8
LANES = [-3.6, -1.8, 0.0, 1.8, 3.6]
TRACK_WIDTH = 11.0
# The finish camera, from the player's rider after the finish (world axes): in front of it (the
# rider turns round to face the riders behind) and
# above, looking at a point beside its chest, so the rider stands left of the middle and the
# seat badge fits beside it.
FINISH_CAMERA_OFFSET = [-1.5, 3.2, -10.0]
FINISH_CAMERA_LOOK = [0.9, 1.3, 0.0]
# The ring's lowest point (6 units of diameter, centred here) stays 4 units over the camera.
RING_HEIGHT = 13.0

# Later levels: extra pieces join a template between these level numbers.
HARDEN_FROM = 6
HARDEN_UNTIL = 30
# Rows that later levels add in the quiet stretches; each leaves two lanes free.
EXTRA_ROWS = ["X.X.X", ".X.X.", "XX..X", "X..XX", ".XX.X", "X.XX.", "..XXX", "XXX.."]
# The last rows before the line: two lanes free, one of them where the finale pad is.
FINALE_ROWS = [".X.X.", "X.X.X", "XX.X.", ".X.XX"]
# How bots speed up with the level number (LevelDifficulty on each template's root).
DIFFICULTY = {"easiestLevel": 1, "hardestLevel": 30, "botMaxSpeedGain": 1.5,
              "botSpeedUpSpeed": 31.0, "botSpeedUpSpeedHardest": 33.0,
              "botChangeDirectionDelay": 2.0, "botChangeDirectionDelayHardest": 3.0,
              "botCatchUpDistance": 40.0, "botAheadSpeedFactor": 0.9,
              "botAheadEaseDistance": 40.0, "botMinDistanceToStop": 150.0, "botSpread": 0.07,
              "botFollowsPlayerPace": True, "botCatchUpPaceMargin": 1.0,
              "botLookAheadChoices": 20, "botLookAheadChoicesHardest": 24,
              "botLookAheadDistance": 75.0, "botTurnSpeed": 3.5,
              "botLookAgainDistance": 30.0}

# What a track changes of that: bots a little faster or slower (botMaxSpeedShift, units a
# second) where its riders of every skill meet them, measured with scripts/skill.py.
TRACK_DIFFICULTY = {
    "bonus_bounce": {"botMaxSpeedShift": 10.0},
    "border_hop": {"botMaxSpeedShift": -2.54},
    "breaker_yard": {"botMaxSpeedShift": -7.6},
    "canyon_run": {"botMaxSpeedShift": -1.46},
    "coin_cruise": {"botMaxSpeedShift": 10.0},
    "crate_smash": {"botMaxSpeedShift": -3.49},
    "first_jump": {"botMaxSpeedShift": -0.33},
    "first_ride": {"botMaxSpeedShift": 1.0},
    "grand_tour": {"botMaxSpeedShift": -4.71},
    "hill_climb": {"botMaxSpeedShift": -4.44},
    "narrow_pass": {"botMaxSpeedShift": -5.3},
    "ridge_run": {"botMaxSpeedShift": -5.27},
    "river_bend": {"botMaxSpeedShift": -3.9},
    "sky_rush": {"botMaxSpeedShift": 14.0},
    "slalom": {"botMaxSpeedShift": -3.58},
    "speed_lane": {"botMaxSpeedShift": -0.1},
    "steer_around": {"botMaxSpeedShift": -3.56},
    "twin_ramps": {"botMaxSpeedShift": -3.97},
    "zigzag": {"botMaxSpeedShift": -5.52},
}

# Details that read on every skin: the darker bands of obstacles and breakables, the light
# chevrons of speed-up pads and stripes of trampolines.
OBSTACLE_DARK = "#B3201A"
BREAKABLE_DARK = "#C77A0A"
SPEED_LIGHT = "#C8FAFF"
TRAMPOLINE_LIGHT = "#FFD1F3"


def first_skin_colors():
    with open(os.path.join(ASSETS, "skins", "day.json")) as source:
        skin = json.load(source)
    return {entry["SkinTag"]["name"]: entry["Color"] for entry in skin["fields"]["Colors"]}


SKIN = first_skin_colors()


def lit(color, emission=None):
    material = {"shader": "Lit", "color": color}
    if emission:
        material["emission"] = emission
    return material


def renderer(mesh, color, emission=None):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": lit(color, emission)}}


def skinned(mesh, tag, emission=None):
    """A mesh renderer whose base colour follows the skin's colour tag."""
    return [renderer(mesh, SKIN[tag], emission),
            {"type": "SkinSetter", "fields": {"skinSetterModuleRenderer": {"baseColorType": tag}}}]


def node(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None,
         layer=None, active=None):
    result = {"name": name}
    if tag:
        result["tag"] = tag
    if layer is not None:
        result["layer"] = layer
    if active is not None:
        result["active"] = active
    transform = {}
    if position is not None:
        transform["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        transform["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        transform["scale"] = [round(v, 3) for v in scale]
    if transform:
        result["transform"] = transform
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result


def gated(level):
    """Components that keep a piece out of the level before the level number given."""
    if level is None:
        return []
    return [{"type": "DifficultyGate", "fields": {"fromLevel": level}}]


def snap(distance, lane=0.0, up=0.0, align=True):
    fields = {"path": "Track", "distance": round(distance, 2), "offset": [lane, up, 0]}
    if not align:
        fields["alignToPath"] = False
    return {"type": "SplineSnap", "fields": fields}


def box(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


# --- the path ---------------------------------------------------------------------------

def centripetal(p0, p1, p2, p3, t):
    def tj(ti, a, b):
        return ti + max(math.dist(a, b), 1e-4) ** 0.5
    t0 = 0.0
    t1 = tj(t0, p0, p1)
    t2 = tj(t1, p1, p2)
    t3 = tj(t2, p2, p3)
    u = t1 + (t2 - t1) * t

    def lerp(a, b, ta, tb):
        return [(tb - u) / (tb - ta) * x + (u - ta) / (tb - ta) * y for x, y in zip(a, b)]
    a1 = lerp(p0, p1, t0, t1)
    a2 = lerp(p1, p2, t1, t2)
    a3 = lerp(p2, p3, t2, t3)
    b1 = lerp(a1, a2, t0, t2)
    b2 = lerp(a2, a3, t1, t3)
    return lerp(b1, b2, t1, t2)


def path_length(points):
    padded = [[2 * a - b for a, b in zip(points[0], points[1])]] + points + \
             [[2 * a - b for a, b in zip(points[-1], points[-2])]]
    length = 0.0
    for i in range(len(points) - 1):
        previous = points[i]
        for k in range(1, 41):
            p = centripetal(padded[i], padded[i + 1], padded[i + 2], padded[i + 3], k / 40)
            length += math.dist(previous, p)
            previous = p
    return length


def make_points(length, curve, hills, seed):
    """Control points every 40 units along +z: sideways bends and hills, the first and last
    stretches straight and level so that levels chain smoothly."""
    points = []
    count = int(round(length / 40.0))
    for i in range(count + 1):
        z = length * i / count
        calm = min(1.0, min(i, count - i) / 2.0)
        x = calm * curve * math.sin(i * 0.55 + seed) * (1.0 + 0.4 * math.sin(i * 0.23 + seed * 2))
        y = calm * hills * (0.5 - 0.5 * math.cos(i * 0.7 + seed))
        points.append([round(x, 2) + 0.0, round(y, 2) + 0.0, round(z, 2)])
    # The first two and the last two points in one line along +z.
    points[1][0] = points[0][0]
    points[1][1] = points[0][1]
    points[-2][0] = points[-1][0]
    points[-2][1] = points[-1][1]
    return points


def sample(points, distance):
    """Approximate world position at an arc distance (for decorations and the ground)."""
    padded = [[2 * a - b for a, b in zip(points[0], points[1])]] + points + \
             [[2 * a - b for a, b in zip(points[-1], points[-2])]]
    travelled = 0.0
    previous = points[0]
    for i in range(len(points) - 1):
        for k in range(1, 41):
            p = centripetal(padded[i], padded[i + 1], padded[i + 2], padded[i + 3], k / 40)
            step = math.dist(previous, p)
            if travelled + step >= distance:
                return p
            travelled += step
            previous = p
    return points[-1]


# --- track pieces -----------------------------------------------------------------------

class Level:
    def __init__(self, name, length, curve=0.0, hills=0.0, seed=1.0, special=False):
        self.name = name
        self.points = make_points(length, curve, hills, seed)
        self.length = path_length(self.points)
        self.special = special
        self.pieces = []
        self.decor = []
        self.counter = {}
        self.rows = []
        self.events = []

    def next_name(self, prefix):
        self.counter[prefix] = self.counter.get(prefix, 0) + 1
        return f"{prefix}{self.counter[prefix]}"

    def hit_effect(self, color):
        return node("HitEffect", position=(0, 0.8, 0), active=False, components=[{
            "type": "ParticleSystem",
            "fields": {
                "material": {"shader": "Particles", "color": "#FFFFFF"},
                "main": {"duration": 1.0, "loop": False, "playOnAwake": True,
                         "startLifetime": {"min": 0.4, "max": 0.8},
                         "startSpeed": {"min": 4, "max": 9},
                         "startSize": {"min": 0.25, "max": 0.6},
                         "startColor": {"mode": "TwoColors", "color": color,
                                        "colorMax": "#FFFFFF"},
                         "gravityModifier": 1.5, "simulationSpace": "World",
                         "maxParticles": 40},
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 28}]},
                "shape": {"shapeType": "Sphere", "radius": 0.6},
                "sizeOverLifetime": {"enabled": True, "startMultiplier": 1, "endMultiplier": 0},
            }}])

    def obstacle(self, distance, lane, kind=0, gate=None):
        name = self.next_name("Obstacle")
        path = f"Pieces/{name}"
        if kind == 0:  # a crate
            visual = [node("Visual", position=(0, 0.8, 0), scale=(1.6, 1.6, 1.6),
                           components=skinned("Cube", "Obstacle", "#300804")),
                      node("Band", position=(0, 0.8, 0), scale=(1.65, 0.35, 1.65),
                           components=[renderer("Cube", OBSTACLE_DARK)])]
        elif kind == 1:  # a barrel
            visual = [node("Visual", position=(0, 0.8, 0), scale=(1.4, 0.8, 1.4),
                           components=skinned("Cylinder", "Obstacle", "#300804")),
                      node("Band", position=(0, 1.0, 0), scale=(1.45, 0.12, 1.45),
                           components=[renderer("Cylinder", "#FFFFFF")])]
        else:  # a spiky ball on a post
            visual = [node("Visual", position=(0, 1.0, 0), scale=(1.6, 1.6, 1.6),
                           components=skinned("Sphere", "Obstacle", "#300804") + [
                                       {"type": "SimpleRotation",
                                        "fields": {"rotationOverTime": [0, 3, 0]}}],
                           children=[node("Spike" + str(i), position=p, scale=(0.25, 0.25, 0.25),
                                          components=[renderer("Cube", OBSTACLE_DARK)])
                                     for i, p in enumerate([(0.5, 0, 0), (-0.5, 0, 0),
                                                            (0, 0.5, 0), (0, 0, 0.5),
                                                            (0, 0, -0.5)])])]
        self.pieces.append(node(name, components=[
            snap(distance, lane),
            box((1.6, 1.8, 1.6), (0, 0.9, 0)),
            {"type": "ObstacleBehaviour", "fields": {
                "targetParent": "Pieces", "hitEffect": f"{path}/HitEffect",
                "downgradeSpeedEffectDuration": 0.5, "reboundDistancePerStep": 0.1}},
        ] + gated(gate), children=visual + [self.hit_effect(SKIN["Obstacle"])]))

    def row(self, distance, pattern, kind=None, gate=None):
        """pattern over the five lanes, e.g. "X.X.X"; B marks a breakable. With a gate, the
        row joins the level only from that level number on."""
        assert "." in pattern, "every row leaves a free lane"
        self.rows.append((distance, pattern, gate))
        for i, c in enumerate(pattern):
            if c == "X":
                self.obstacle(distance, LANES[i], (i + int(distance)) % 3 if kind is None else kind,
                              gate)
            elif c == "B":
                self.breakable(distance, LANES[i], gate)
        self.mark(distance)

    def mark(self, distance, reach=0.0):
        """Something the rider meets at this distance (and up to reach further on)."""
        self.events.append((distance, distance + reach))

    def free_at(self, distance, room):
        return all(b < distance - room or a > distance + room for a, b in self.events)

    def breakable(self, distance, lane, gate=None):
        name = self.next_name("Breakable")
        path = f"Pieces/{name}"
        shards = [node("Shard" + str(i), position=p, rotation=r, scale=(0.6, 0.6, 0.6),
                       components=skinned("Cube", "Breakable"))
                  for i, (p, r) in enumerate([((-0.6, 0.3, 0.2), (10, 30, 0)),
                                              ((0.5, 0.3, -0.3), (0, 60, 20)),
                                              ((0.1, 0.3, 0.7), (30, 10, 0)),
                                              ((-0.2, 0.8, -0.5), (0, 45, 45))])]
        self.pieces.append(node(name, components=[
            snap(distance, lane),
            box((1.6, 1.8, 1.6), (0, 0.9, 0)),
            {"type": "BreakableObstacle", "fields": {
                "targetParent": "Pieces", "hitEffect": f"{path}/HitEffect",
                "crashedGo": f"{path}/Crashed", "disablingParent": None}},
        ] + gated(gate), children=[
            node("Visual", position=(0, 0.8, 0), scale=(1.6, 1.6, 1.6),
                 components=skinned("Cube", "Breakable", "#2A1800")),
            node("Slat", position=(0, 0.8, 0), rotation=(0, 0, 45), scale=(0.3, 2.1, 1.65),
                 components=[renderer("Cube", BREAKABLE_DARK)]),
            node("Crashed", active=False, children=shards),
            self.hit_effect(SKIN["Breakable"]),
        ]))

    def speed_up(self, distance, lane):
        self.mark(distance - 3, 6)
        name = self.next_name("SpeedUp")
        chevrons = [node("Chevron" + str(i), position=(0, 0.09, -1.8 + 1.8 * i),
                         scale=(2.0, 0.04, 0.5), components=[renderer("Cube", SPEED_LIGHT,
                                                                      "#9EF6FF")])
                    for i in range(3)]
        self.pieces.append(node(name, components=[
            snap(distance, lane),
            box((3.0, 2.0, 6.0), (0, 1.0, 0)),
            {"type": "SpeedUpZoneBehaviour",
             "fields": {"effectDuration": 3.0, "maxSpeedMultiplier": 1.5}},
        ], children=[node("Pad", position=(0, 0.05, 0), scale=(3.0, 0.1, 6.0),
                          components=skinned("Cube", "SpeedUp", "#0A6A80"))] + chevrons))

    def trampoline(self, distance, lane):
        # The jump carries the rider some 40 units on.
        self.mark(distance, 40)
        name = self.next_name("Trampoline")
        self.pieces.append(node(name, tag="Trampoline", components=[
            snap(distance, lane),
            box((3.0, 2.0, 2.5), (0, 1.0, 0), trigger=True),
            # the camera rides low over the ramp on a downhill: it fades rather than fill the view
            {"type": "NearCameraFade", "fields": {"fadeStart": 7.0, "fadeEnd": 4.0,
                                                  "center": [0, 0.5, 0]}},
        ], children=[
            node("Ramp", position=(0, 0.45, 0), rotation=(-18, 0, 0), scale=(3.0, 0.3, 3.0),
                 components=skinned("Cube", "Trampoline", "#40002E")),
            node("Stripe", position=(0, 0.64, 0.2), rotation=(-18, 0, 0), scale=(2.2, 0.05, 0.5),
                 components=[renderer("Cube", TRAMPOLINE_LIGHT)]),
        ]))

    def walls(self, start, length, half_gap):
        """Walls on both sides of a narrow passage, in 8-unit pieces that follow the curve."""
        self.mark(start, length)
        pieces = int(math.ceil(length / 8.0))
        for i in range(pieces):
            for side in (-1, 1):
                name = self.next_name("Wall")
                stripe = "Accent" if i % 2 == 0 else "PathBorder"
                self.pieces.append(node(name, tag="DontRotationGO", components=[
                    snap(start + 4.0 + 8.0 * i, side * (half_gap + 0.3)),
                    box((0.6, 2.2, 8.0), (0, 1.1, 0)),
                ], children=[node("Visual", position=(0, 1.1, 0), scale=(0.6, 2.2, 7.9),
                                  components=skinned("Cube", stripe))]))

    def ring(self, distance, lane=0.0, height=RING_HEIGHT):
        """A spinning ring high over the track, seen from afar. It hangs above where the camera
        rides (some 6 units over the rider), so the camera never flies through it."""
        height = max(height, RING_HEIGHT)
        self.decor.append(node(self.next_name("Ring"), components=[snap(distance, lane, height)],
                               children=[node("Torus", rotation=(90, 0, 0), scale=(6, 6, 6),
                                              components=skinned("Torus", "Accent", "#302000") + [
                                                  {"type": "SimpleRotation", "fields": {
                                                      "rotationOverTime": [0, 1.5, 0]}}])]))

    # --- later levels ---------------------------------------------------------------------

    def harden(self, first=HARDEN_FROM, last=HARDEN_UNTIL):
        """Pieces that join the template only in later levels, so that it comes back harder:
        extra rows in the quiet stretches, and one more obstacle in the open rows (always
        leaving a lane free). Their first levels are spread between first and last."""
        rng = random.Random(self.name + "/harden")
        finish = self.length - 30.0
        quiet = []
        d = 100.0
        while d < finish - 60.0:
            if self.free_at(d, 24.0):
                quiet.append(d)
                d += 48.0
            else:
                d += 8.0
        open_rows = [(d, p) for d, p, gate in self.rows if gate is None and p.count(".") >= 2]
        additions = [("row", d, rng.choice(EXTRA_ROWS)) for d in quiet] + \
                    [("tighten", d, p) for d, p in open_rows]
        levels = [round(first + (last - first) * (i + 1) / (len(additions) + 1))
                  for i in range(len(additions))]
        rng.shuffle(levels)
        for (kind, d, pattern), gate in zip(additions, levels):
            if kind == "row":
                self.row(d, pattern, gate=gate)
            else:
                free = [i for i, c in enumerate(pattern) if c == "."]
                lane = rng.choice(free)
                self.obstacle(d, LANES[lane], (lane + int(d)) % 3, gate)

    def centre_posts(self, count):
        """Single obstacles in the middle lane, in the quiet stretches spread over the track: a
        rider who holds straight from the start meets them, one who steers passes them."""
        finish = self.length - 30.0
        quiet = []
        d = 110.0
        while d < finish - 100.0:
            if self.free_at(d, 14.0):
                quiet.append(d)
                d += 30.0
            else:
                d += 6.0
        for i in range(min(count, len(quiet))):
            d = quiet[(i * len(quiet)) // count]
            self.row(d, "..X..")

    def finale(self, lane):
        """A speed-up pad ahead of the line: a rider who takes it crosses well clear."""
        finish = self.length - 30.0
        self.speed_up(finish - 85.0, lane)
        # and a last row to steer through just before it: riders who hit it lose the sprint
        self.row(finish - 40.0, FINALE_ROWS[int(lane / 1.8) % len(FINALE_ROWS)])

    # --- scenery --------------------------------------------------------------------------

    def scenery(self, every=18.0):
        d = 10.0
        i = 0
        while d < self.length + 20:
            for side in (-1, 1):
                i += 1
                lateral = side * (11.0 + (i * 7.3) % 12.0)
                kind = i % 5
                name = self.next_name("Tree" if kind < 3 else ("Rock" if kind == 3 else "Spinner"))
                shifter = {"type": "TransformPRSShifter", "fields": {
                    "positionRange": {"Min": [-2.5, 0, -3], "Max": [2.5, 0, 3]},
                    "rotationRange": {"Min": [0, -180, 0], "Max": [0, 180, 0]},
                    "localScaleRange": {"Min": [-0.25, -0.25, -0.25], "Max": [0.5, 0.5, 0.5]}}}
                if kind < 3:
                    crown = "DecorationAlt" if kind == 1 else "Decoration"
                    children = [node("Trunk", position=(0, 1.2, 0), scale=(0.5, 1.2, 0.5),
                                     components=skinned("Cylinder", "Trunk")),
                                node("Crown", position=(0, 3.2, 0), scale=(2.6, 2.8, 2.6),
                                     components=skinned("Sphere", crown))]
                    components = [snap(d, lateral, 0, align=False), shifter]
                elif kind == 3:
                    children = [node("Stone", position=(0, 0.4, 0), scale=(2.2, 1.2, 1.8),
                                     rotation=(0, 30, 10),
                                     components=skinned("Sphere", "Rock"))]
                    components = [snap(d, lateral, 0, align=False), shifter]
                else:
                    children = [node("Pole", position=(0, 2.0, 0), scale=(0.25, 2.0, 0.25),
                                     components=[renderer("Cylinder", "#FFFFFF")]),
                                node("Blades", position=(0, 4.2, 0),
                                     components=[{"type": "SimpleRotation", "fields": {
                                         "rotationOverTime": [0, 4, 0]}}],
                                     children=[node("Blade", scale=(4.0, 0.2, 0.7),
                                                    components=skinned("Cube", "Accent")),
                                               node("Blade2", scale=(0.7, 0.2, 4.0),
                                                    components=skinned("Cube", "DecorationAlt"))])]
                    components = [snap(d, lateral, 0, align=False)]
                self.decor.append(node(name, components=components, children=children))
            d += every

    # --- the whole template ---------------------------------------------------------------

    def template(self):
        length = self.length
        finish = length - 30.0
        lowest = min(p[1] for p in self.points)
        end = self.points[-1]
        ground_z = end[2] / 2.0
        kerbs = []
        for side, name in ((-1, "KerbLeft"), (1, "KerbRight")):
            kerbs.append(node(name, components=[
                {"type": "SplineRibbon", "fields": {"path": "Track", "width": 0.6,
                                                   "thickness": 0.5, "height": 0.15,
                                                   "offset": side * (TRACK_WIDTH / 2 + 0.3),
                                                   "buildCollider": False}},
                ] + skinned(None, "PathBorder")))
        lane_marks = [node("Lanes", components=[
            {"type": "SplineRibbon", "fields": {"path": "Track", "width": 0.25, "thickness": 0.02,
                                               "height": 0.02,
                                               "offset": 0.0, "buildCollider": False}},
            renderer(None, "#FFFFFF")])]
        slots = [node("PlayerSlot", components=[
            snap(4.0, 0.0), {"type": "RiderSlot", "fields": {"kind": "Player"}}])]
        for i, lane in enumerate([-3.6, 3.6, -1.8, 1.8]):
            slots.append(node(f"BotSlot{i + 1}", components=[
                snap(4.0, lane), {"type": "RiderSlot", "fields": {"kind": "Bot", "botIndex": i}}]))
        banner = []
        for i in range(8):
            banner.append(node(f"Check{i}", position=(-5.25 + 1.5 * i, 6.4, 0),
                               scale=(1.5, 1.2, 0.4),
                               components=skinned("Cube", "Finish") if i % 2 == 0
                               else [renderer("Cube", "#1A1A2E")]))
        arch = [node("PillarLeft", position=(-6.6, 3.2, 0), scale=(0.8, 3.2, 0.8),
                     components=skinned("Cylinder", "Accent", "#2A2000")),
                node("PillarRight", position=(6.6, 3.2, 0), scale=(0.8, 3.2, 0.8),
                     components=skinned("Cylinder", "Accent", "#2A2000")),
                node("Beam", position=(0, 7.3, 0), scale=(14.0, 0.6, 0.6),
                     components=skinned("Cube", "Accent", "#2A2000"))] + banner
        finish_node = node("Finish", components=[
            {"type": "SplineFollower", "fields": {"spline": "Track", "follow": False,
                                                 "startDistance": round(finish, 2)}},
            box((TRACK_WIDTH + 3.0, 8.0, 4.0), (0, 4.0, 0), trigger=True),
            {"type": "FinishComponent", "fields": {"finishController": "Finish", "offset": 20}},
        ], children=arch + [
            node("FinishLine", position=(0, 0.34, 0), scale=(TRACK_WIDTH, 0.02, 1.5),
                 components=skinned("Cube", "Finish")),
            # Aimed at the player's rider once the level is won (FinishCameraAim): in front of
            # it, a little to its side, so the win screen shows the rider turning round to us.
            node("FinishCamera", position=(6.0, 4.5, 16.0), components=[
                {"type": "VirtualCamera", "fields": {
                    "priority": 0, "lookAt": "Finish", "lens": {"fieldOfView": 50}}},
                {"type": "FinishCameraAim", "fields": {
                    "target": "Finish/FinishCamera/Aim", "offset": FINISH_CAMERA_OFFSET,
                    "lookOffset": FINISH_CAMERA_LOOK}}],
                 children=[node("Aim")]),
        ])
        ending_rotation = None
        children = [
            node("Beginning", position=(0, 0, 0)),
            node("Track", layer=GROUND_LAYER, components=[
                {"type": "SplinePath", "fields": {"points": self.points}},
                {"type": "SplineRibbon", "fields": {"width": TRACK_WIDTH, "thickness": 0.3,
                                                   "uvLength": 4.0, "step": 2.0}},
            ] + skinned(None, "Path") + [
                {"type": "MeshCollider"},
            ]),
        ] + kerbs + lane_marks + [
            node("Ground", position=(end[0] / 2.0, lowest - 2.0, ground_z),
                 scale=(320.0, 1.0, end[2] + 260.0),
                 components=skinned("Plane", "Ground")),
            # A stretch of road behind the start, where the camera looks from before the race;
            # just under the road, so the previous level's end covers it when levels chain.
            node("StartApron", position=(0, -0.19, -14.5), scale=(TRACK_WIDTH, 0.3, 31.0),
                 components=skinned("Cube", "Path")),
            node("Pieces", children=self.pieces),
            node("Decorations", children=self.decor),
            finish_node,
        ] + slots + [node("Ending", position=end, rotation=ending_rotation)]
        root_components = [{"type": "LevelBehaviour", "fields": {"finishCamera": "Finish/FinishCamera"}},
                           {"type": "LevelDifficulty",
                            "fields": dict(DIFFICULTY, **TRACK_DIFFICULTY.get(self.name, {}))}]
        return {"type": "Template",
                "root": {"name": self.name, "components": root_components, "children": children}}


def compact(text):
    """Short lists of numbers on one line, so that the files read like hand-written ones."""
    return re.sub(r"\[\s*(-?[\d.e-]+(?:,\s*-?[\d.e-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)


def write(level):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, level.name + ".json"), "w") as out:
        out.write(compact(json.dumps(level.template(), indent=1)))
        out.write("\n")


# --- the levels -------------------------------------------------------------------------
# In the order of their first play: hold to ride, steer, a trampoline, border jumps, speed-up
# pads, breakables, walls; then tracks that mix them, longer, tighter and faster. Every
# regular level also gets the pieces of harden(), which join it in later levels.

def first_ride():
    # Hold to ride: a straight track, a few single obstacles with wide free lanes.
    level = Level("first_ride", 700, curve=0, hills=0, seed=0.3)
    for d, p in [(90, "..X.."), (170, ".X..."), (250, "...X."), (330, "..X.."), (410, "X...X"),
                 (490, ".X.X."), (570, "..X..")]:
        level.row(d, p, kind=0)
    level.ring(140)
    level.ring(380)
    return level


def steer_around():
    level = Level("steer_around", 720, curve=6, hills=0, seed=1.1)
    for d, p in [(80, "..X.."), (140, "XX..."), (200, "...XX"), (260, "X.X.."), (320, "..X.X"),
                 (380, "XX.XX"), (440, ".X.X."), (510, "X..XX"), (580, "XX..X")]:
        level.row(d, p)
    level.ring(230)
    return level


def first_jump():
    level = Level("first_jump", 740, curve=5, hills=2, seed=2.0)
    level.row(80, "..X..")
    level.trampoline(140, 0.0)
    level.row(200, "X.X.X")
    level.trampoline(260, -1.8)
    level.trampoline(260, 1.8)
    level.row(330, "XX..X")
    level.trampoline(400, 0.0)
    level.row(470, ".XX.X")
    level.trampoline(540, 1.8)
    level.row(610, "X.X.X")
    level.ring(150)
    return level


def border_hop():
    # Border jumps: wide open stretches and rows that push the rider to the edges.
    level = Level("border_hop", 760, curve=8, hills=1, seed=2.7)
    for d, p in [(80, ".XXX."), (150, "XXX.."), (220, "..XXX"), (320, ".XXX."), (390, "XX..."),
                 (460, "...XX"), (530, ".XXX."), (600, "XXX..")]:
        level.row(d, p)
    level.trampoline(260, 0.0)
    return level


def speed_lane():
    level = Level("speed_lane", 820, curve=7, hills=3, seed=3.3)
    level.speed_up(80, 0.0)
    level.row(150, "X.X.X")
    level.speed_up(210, -3.6)
    level.speed_up(210, 3.6)
    level.row(280, ".XXX.")
    level.speed_up(340, 0.0)
    level.trampoline(400, 0.0)
    level.row(470, "XX.XX")
    level.speed_up(530, 1.8)
    level.row(590, "X...X")
    level.row(660, ".X.X.")
    level.ring(345)
    return level


def crate_smash():
    level = Level("crate_smash", 800, curve=6, hills=2, seed=4.1)
    for d, p in [(80, "..B.."), (140, "B.X.B"), (200, "XB.BX"), (270, ".X.X."), (340, "BB.BB"),
                 (410, "X.B.X"), (480, "BXBX."), (550, ".BBB."), (620, "XB..X")]:
        level.row(d, p)
    level.speed_up(305, 0.0)
    level.trampoline(440, -3.6)
    return level


def canyon_run():
    level = Level("canyon_run", 860, curve=10, hills=2, seed=6.2)
    level.row(80, "X...X")
    level.walls(130, 48, 2.6)
    level.row(210, "XX.XX")
    level.speed_up(260, 0.0)
    level.walls(300, 56, 2.6)
    level.row(380, "X.X.X")
    level.trampoline(430, 0.0)
    level.row(490, ".XXX.")
    level.walls(530, 40, 3.2)
    level.row(610, "XX..X")
    level.row(670, "..X.X")
    return level


def hill_climb():
    level = Level("hill_climb", 880, curve=6, hills=8, seed=7.4)
    for d, p in [(80, ".X.X."), (150, "XX..X"), (210, "..XXX"), (290, "XB.BX"), (360, ".X.X."),
                 (430, "X.X.X"), (520, "BB.XX"), (590, ".XXX."), (660, "X...X"), (720, "XX.X.")]:
        level.row(d, p)
    level.speed_up(245, -1.8)
    level.trampoline(470, 1.8)
    level.ring(320)
    return level


def zigzag():
    level = Level("zigzag", 900, curve=14, hills=3, seed=8.1)
    for d, p in [(70, "..X.."), (120, "XX..."), (170, "...XX"), (220, "XX.X."), (270, ".X.XX"),
                 (330, "XBX.."), (380, "..XBX"), (440, "X.X.X"), (510, "XX.XX"), (560, ".XXX."),
                 (640, "X..XX"), (700, "XX..X"), (760, ".X.X.")]:
        level.row(d, p)
    level.walls(590, 24, 3.0)
    level.speed_up(300, 3.6)
    level.trampoline(465, 0.0)
    return level


def grand_tour():
    level = Level("grand_tour", 960, curve=12, hills=6, seed=10.7)
    for d, p in [(70, ".X.X."), (130, "XXB.."), (190, "..BXX"), (250, "X.X.X"), (390, "XX.BX"),
                 (450, ".XBX."), (530, "X.X.X"), (650, "B.X.B"), (710, "XX..X"), (770, ".XXX."),
                 (830, "X.X.X")]:
        level.row(d, p)
    level.walls(290, 48, 2.6)
    level.speed_up(365, 0.0)
    level.trampoline(480, -1.8)
    level.trampoline(480, 1.8)
    level.walls(570, 40, 3.0)
    level.speed_up(625, 0.0)
    level.ring(365)
    level.ring(615)
    return level


# Rows the mixed tracks draw from.
ROWS = ["X.X.X", ".X.X.", "XX..X", "X..XX", ".XXX.", "XX.XX", "XXX..", "..XXX", "X.XX.", ".XX.X"]
BREAK_ROWS = ["B.X.B", "XB.BX", ".BBB.", "BB.XX", "XX.BB", "B.B.B"]


def mixed(name, length, curve, hills, seed, features, gap=(55.0, 85.0), rings=2):
    """A track laid out by a seeded draw: something every gap units (2-4 s of riding), chosen
    from features (row, breakables, pad, trampoline, walls)."""
    level = Level(name, length, curve=curve, hills=hills, seed=seed)
    rng = random.Random(name)
    finish = level.length - 30.0
    d = 75.0
    while d < finish - 120.0:
        feature = rng.choice(features)
        if feature == "row":
            level.row(d, rng.choice(ROWS))
        elif feature == "breakables":
            level.row(d, rng.choice(BREAK_ROWS))
        elif feature == "pad":
            level.speed_up(d, rng.choice(LANES))
        elif feature == "trampoline":
            level.trampoline(d, rng.choice([-1.8, 0.0, 1.8]))
            d += 35.0
        elif feature == "walls":
            stretch = rng.choice([32, 40, 48])
            level.walls(d, stretch, rng.choice([2.6, 3.0, 3.2]))
            d += stretch
        d += rng.uniform(*gap)
    for i in range(rings):
        level.ring(level.length * (i + 1) / (rings + 1))
    return level


def river_bend():
    return mixed("river_bend", 820, 11, 1, 11.3, ["row", "row", "pad", "trampoline"])


def slalom():
    return mixed("slalom", 860, 9, 2, 12.9, ["row", "row", "row", "walls"], gap=(50, 75))


def breaker_yard():
    return mixed("breaker_yard", 840, 7, 3, 13.4, ["breakables", "breakables", "row", "pad"])


def twin_ramps():
    return mixed("twin_ramps", 880, 8, 5, 14.2, ["row", "trampoline", "row", "pad", "breakables"])


def narrow_pass():
    return mixed("narrow_pass", 900, 10, 2, 15.8, ["walls", "row", "row", "breakables"])


def ridge_run():
    return mixed("ridge_run", 920, 6, 9, 16.1, ["row", "row", "pad", "trampoline", "breakables"])


def rush_hour():
    return mixed("rush_hour", 940, 12, 3, 17.5, ["row", "row", "row", "breakables", "walls"],
                 gap=(48, 70))


def long_haul():
    return mixed("long_haul", 1000, 10, 6, 18.7,
                 ["row", "row", "breakables", "pad", "trampoline", "walls"], gap=(50, 75))


def storm_front():
    return mixed("storm_front", 980, 13, 5, 19.2, ["row", "row", "row", "walls", "breakables"],
                 gap=(46, 68))


def bonus_bounce():
    # A special level: trampolines and speed-up pads, nothing to knock the rider back.
    level = Level("bonus_bounce", 760, curve=5, hills=4, seed=5.0, special=True)
    for i, d in enumerate(range(70, 700, 45)):
        if i % 2 == 0:
            level.trampoline(d, LANES[(i * 2) % 5])
            level.trampoline(d, LANES[(i * 2 + 2) % 5])
        else:
            level.speed_up(d, LANES[(i + 1) % 5])
        if i % 3 == 0:
            level.ring(d)
    level.scenery(every=14)
    return level


def sky_rush():
    # A special level: a chain of speed-up pads and trampolines on rolling hills.
    level = Level("sky_rush", 900, curve=8, hills=6, seed=9.3, special=True)
    for i, d in enumerate(range(70, 830, 40)):
        if i % 3 != 2:
            level.speed_up(d, LANES[(i * 3) % 5])
        else:
            level.trampoline(d, 0.0)
        if i % 4 == 1:
            level.ring(d + 20)
    level.row(400, "X...X")
    level.scenery(every=16)
    return level


def coin_cruise():
    # A special level: a gentle wide ride with pads to aim for and a few trampolines.
    level = Level("coin_cruise", 820, curve=9, hills=3, seed=20.4, special=True)
    for i, d in enumerate(range(80, 760, 55)):
        if i % 3 == 2:
            level.trampoline(d, LANES[(i + 1) % 5])
        else:
            level.speed_up(d, LANES[(i * 2 + 1) % 5])
    level.ring(300)
    level.ring(560)
    level.scenery(every=15)
    return level


REGULAR = [first_ride, steer_around, first_jump, border_hop, speed_lane, crate_smash,
           canyon_run, hill_climb, zigzag, grand_tour, river_bend, slalom, breaker_yard,
           twin_ramps, narrow_pass, ridge_run, rush_hour, long_haul, storm_front]
SPECIAL = [bonus_bounce, sky_rush, coin_cruise]
# Posts in the middle lane of each regular level after the first, where holding straight would
# otherwise ride clear of most rows.
CENTRE_POSTS = 8
# Tracks whose middle lane stays clear the longest get more of them.
TRACK_CENTRE_POSTS = {"hill_climb": 12, "grand_tour": 12, "river_bend": 12, "breaker_yard": 12,
                      "twin_ramps": 12}
# The lane of each regular level's last pad, before the line.
FINALE_LANES = [0.0, 1.8, -1.8, 3.6, -3.6]


def build_regular(make, index):
    level = make()
    if index > 0:  # the very first ride stays as plain as it is
        level.centre_posts(TRACK_CENTRE_POSTS.get(level.name, CENTRE_POSTS))
        level.finale(FINALE_LANES[index % len(FINALE_LANES)])
    level.harden()
    level.scenery()
    return level


if __name__ == "__main__":
    made = [build_regular(make, i) for i, make in enumerate(REGULAR)] + [make() for make in SPECIAL]
    for level in made:
        write(level)
        gates = sum(1 for p in level.pieces
                    if any(c["type"] == "DifficultyGate" for c in p.get("components", [])))
        print(f"{level.name}: {level.length:.0f} units, {len(level.pieces)} pieces "
              f"({gates} from later levels), {len(level.decor)} decorations")
