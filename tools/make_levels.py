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
import re

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ROOT = os.path.join(ASSETS, "levels")

GROUND_LAYER = 8
LANES = [-3.6, -1.8, 0.0, 1.8, 3.6]
TRACK_WIDTH = 11.0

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

    def obstacle(self, distance, lane, kind=0):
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
        ], children=visual + [self.hit_effect(SKIN["Obstacle"])]))

    def row(self, distance, pattern, kind=None):
        """pattern over the five lanes, e.g. "X.X.X"; B marks a breakable."""
        assert "." in pattern, "every row leaves a free lane"
        for i, c in enumerate(pattern):
            if c == "X":
                self.obstacle(distance, LANES[i], (i + int(distance)) % 3 if kind is None else kind)
            elif c == "B":
                self.breakable(distance, LANES[i])

    def breakable(self, distance, lane):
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
        ], children=[
            node("Visual", position=(0, 0.8, 0), scale=(1.6, 1.6, 1.6),
                 components=skinned("Cube", "Breakable", "#2A1800")),
            node("Slat", position=(0, 0.8, 0), rotation=(0, 0, 45), scale=(0.3, 2.1, 1.65),
                 components=[renderer("Cube", BREAKABLE_DARK)]),
            node("Crashed", active=False, children=shards),
            self.hit_effect(SKIN["Breakable"]),
        ]))

    def speed_up(self, distance, lane):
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
        name = self.next_name("Trampoline")
        self.pieces.append(node(name, tag="Trampoline", components=[
            snap(distance, lane),
            box((3.0, 2.0, 2.5), (0, 1.0, 0), trigger=True),
        ], children=[
            node("Ramp", position=(0, 0.45, 0), rotation=(-18, 0, 0), scale=(3.0, 0.3, 3.0),
                 components=skinned("Cube", "Trampoline", "#40002E")),
            node("Stripe", position=(0, 0.64, 0.2), rotation=(-18, 0, 0), scale=(2.2, 0.05, 0.5),
                 components=[renderer("Cube", TRAMPOLINE_LIGHT)]),
        ]))

    def walls(self, start, length, half_gap):
        """Walls on both sides of a narrow passage, in 8-unit pieces that follow the curve."""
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

    def ring(self, distance, lane=0.0, height=5.0):
        """A spinning ring over the track, seen from afar."""
        self.decor.append(node(self.next_name("Ring"), components=[snap(distance, lane, height)],
                               children=[node("Torus", rotation=(90, 0, 0), scale=(6, 6, 6),
                                              components=skinned("Torus", "Accent", "#302000") + [
                                                  {"type": "SimpleRotation", "fields": {
                                                      "rotationOverTime": [0, 1.5, 0]}}])]))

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
            node("FinishCamera", position=(6.0, 4.5, 16.0), components=[
                {"type": "VirtualCamera", "fields": {
                    "priority": 0, "lookAt": "Finish", "lens": {"fieldOfView": 55}}}]),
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
        root_components = [{"type": "LevelBehaviour", "fields": {"finishCamera": "Finish/FinishCamera"}}]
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

def first_ride():
    # Hold to ride: a straight track, a few single obstacles with wide free lanes.
    level = Level("first_ride", 520, curve=0, hills=0, seed=0.3)
    for d, p in [(90, "..X.."), (170, ".X..."), (250, "...X."), (330, "..X.."), (410, "X...X")]:
        level.row(d, p, kind=0)
    level.ring(140)
    level.ring(300)
    level.scenery()
    return level


def steer_around():
    level = Level("steer_around", 560, curve=6, hills=0, seed=1.1)
    for d, p in [(80, "..X.."), (140, "XX..."), (200, "...XX"), (260, "X.X.."), (320, "..X.X"),
                 (380, "XX.XX"), (440, ".X.X.")]:
        level.row(d, p)
    level.ring(230)
    level.scenery()
    return level


def first_jump():
    level = Level("first_jump", 600, curve=5, hills=2, seed=2.0)
    level.row(80, "..X..")
    level.trampoline(140, 0.0)
    level.row(200, "X.X.X")
    level.trampoline(260, -1.8)
    level.trampoline(260, 1.8)
    level.row(330, "XX..X")
    level.trampoline(400, 0.0)
    level.row(410, "X...X")
    level.row(480, ".XX.X")
    level.ring(150, 0, 7)
    level.scenery()
    return level


def border_hop():
    # Border jumps: wide open stretches and rows that push the rider to the edges.
    level = Level("border_hop", 620, curve=8, hills=1, seed=2.7)
    for d, p in [(80, ".XXX."), (150, "XXX.."), (220, "..XXX"), (300, ".XXX."), (380, "XX..."),
                 (450, "...XX"), (520, ".XXX.")]:
        level.row(d, p)
    level.trampoline(260, 0.0)
    level.scenery()
    return level


def speed_lane():
    level = Level("speed_lane", 660, curve=7, hills=3, seed=3.3)
    level.speed_up(80, 0.0)
    level.row(150, "X.X.X")
    level.speed_up(210, -3.6)
    level.speed_up(210, 3.6)
    level.row(280, ".XXX.")
    level.speed_up(340, 0.0)
    level.trampoline(400, 0.0)
    level.row(470, "XX.XX")
    level.speed_up(530, 1.8)
    level.row(580, "X...X")
    level.ring(345, 0, 6)
    level.scenery()
    return level


def crate_smash():
    level = Level("crate_smash", 660, curve=6, hills=2, seed=4.1)
    for d, p in [(80, "..B.."), (140, "B.X.B"), (200, "XB.BX"), (270, ".X.X."), (330, "BB.BB"),
                 (400, "X.B.X"), (470, "BXBX."), (540, ".BBB.")]:
        level.row(d, p)
    level.speed_up(300, 0.0)
    level.trampoline(430, -3.6)
    level.scenery()
    return level


def bonus_bounce():
    # A special level: trampolines and speed-up pads, nothing to knock the rider back.
    level = Level("bonus_bounce", 620, curve=5, hills=4, seed=5.0, special=True)
    for i, d in enumerate(range(70, 560, 45)):
        if i % 2 == 0:
            level.trampoline(d, LANES[(i * 2) % 5])
            level.trampoline(d, LANES[(i * 2 + 2) % 5])
        else:
            level.speed_up(d, LANES[(i + 1) % 5])
        if i % 3 == 0:
            level.ring(d, 0, 7)
    level.scenery(every=14)
    return level


def canyon_run():
    level = Level("canyon_run", 760, curve=10, hills=2, seed=6.2)
    level.row(80, "X...X")
    level.walls(130, 48, 2.6)
    level.row(210, "XX.XX")
    level.speed_up(260, 0.0)
    level.walls(300, 56, 2.6)
    level.row(380, "X.X.X")
    level.trampoline(430, 0.0)
    level.row(480, ".XXX.")
    level.walls(520, 40, 3.2)
    level.row(600, "XX..X")
    level.row(660, "..X.X")
    level.scenery()
    return level


def hill_climb():
    level = Level("hill_climb", 780, curve=6, hills=8, seed=7.4)
    for d, p in [(80, ".X.X."), (150, "XX..X"), (210, "..XXX"), (290, "XB.BX"), (360, ".X.X."),
                 (430, "X.X.X"), (510, "BB.XX"), (580, ".XXX."), (650, "X...X")]:
        level.row(d, p)
    level.speed_up(240, -1.8)
    level.trampoline(470, 1.8)
    level.speed_up(620, 0.0)
    level.ring(320, 0, 6)
    level.scenery()
    return level


def zigzag():
    level = Level("zigzag", 820, curve=14, hills=3, seed=8.1)
    for d, p in [(70, "..X.."), (120, "XX..."), (170, "...XX"), (220, "XX.X."), (270, ".X.XX"),
                 (330, "XBX.."), (380, "..XBX"), (440, "X.X.X"), (500, "XX.XX"), (560, ".XXX."),
                 (620, "X..XX"), (680, "XX..X"), (740, ".X.X.")]:
        level.row(d, p)
    level.walls(590, 24, 3.0)
    level.speed_up(300, 3.6)
    level.trampoline(470, 0.0)
    level.scenery()
    return level


def sky_rush():
    # A special level: a chain of speed-up pads and trampolines on rolling hills.
    level = Level("sky_rush", 720, curve=8, hills=6, seed=9.3, special=True)
    for i, d in enumerate(range(70, 650, 40)):
        if i % 3 != 2:
            level.speed_up(d, LANES[(i * 3) % 5])
        else:
            level.trampoline(d, 0.0)
        if i % 4 == 1:
            level.ring(d + 20, 0, 6)
    level.row(400, "X...X")
    level.scenery(every=16)
    return level


def grand_tour():
    level = Level("grand_tour", 880, curve=12, hills=6, seed=10.7)
    for d, p in [(70, ".X.X."), (130, "XXB.."), (190, "..BXX"), (250, "X.X.X"), (390, "XX.BX"),
                 (450, ".XBX."), (520, "X.X.X"), (640, "B.X.B"), (700, "XX..X"), (760, ".XXX.")]:
        level.row(d, p)
    level.walls(290, 48, 2.6)
    level.speed_up(360, 0.0)
    level.trampoline(480, -1.8)
    level.trampoline(480, 1.8)
    level.walls(560, 40, 3.0)
    level.speed_up(610, 0.0)
    level.ring(365, 0, 6)
    level.ring(615, 0, 6)
    level.scenery()
    return level


LEVELS = [first_ride, steer_around, first_jump, border_hop, speed_lane, crate_smash,
          bonus_bounce, canyon_run, hill_climb, zigzag, sky_rush, grand_tour]

if __name__ == "__main__":
    for make in LEVELS:
        level = make()
        write(level)
        print(f"{level.name}: {level.length:.0f} units, {len(level.pieces)} pieces, "
              f"{len(level.decor)} decorations")
