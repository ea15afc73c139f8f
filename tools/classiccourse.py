#!/usr/bin/env python3
"""Lays the two classic levels to their songs and writes the scenes and their playthroughs.

    python3 tools/classiccourse.py [CONTENT_DIR]      (default: content next to this file's folder)

writes CONTENT_DIR/scenes/control.yaml with CONTENT_DIR/scripts/control.txt (the `Control`
level, build index 12) and CONTENT_DIR/scenes/control1.yaml with CONTENT_DIR/scripts/control1.txt
(the `Control1` level, 13), and prints the length each song must have. Standard library only;
the same run gives the same bytes.

The line is walked frame by frame as the game moves it at the runner's 60 frames a second:
the heading follows the controller's turn counter, a zone acts in the physics step of the first
frame whose step sees the head overlapping it (five frames in six have a physics step), and the
head moves speed / 60 along its heading in every running frame. Floors, walls, scenery and zones
are then laid around the walked path, so the course fits the line exactly, and the presses go
into the input scripts. A press lands on a beat of the song.
"""
import copy
import math
import os

from linecourses.common import (DEVICE_OVERLAY, BlockScene, autoplay_canvas, content_dir, fmt, guide_line,
                                has_physics_step, kill_slab, level_options, vec, write_files)

FPS = 60
START_FRAME = 60           # the first press: one second on the start prompt
HEAD_Y = 0.5               # the head's centre; floors are 1 thick with their top at 0
HALF_WIDTH = 1.0           # floors are 2 wide
GOAL_AHEAD = 5.0           # from the finish zone to the goal, along the diagonal

# Each level: its controller, song, tempo and legs. A leg is its length in beats and what lies on
# it; it ends with a press on the beat, or with an autoplay marker ("auto") that turns the line
# without one. "tab" puts a tutorial marker on the corner that ends the leg. Speeds: a zone at
# the start of the leg sets 5 ("low"), 10 ("normal") or 15 ("high").
CONTROL = {
    "name": "Control", "title": "Classic", "scene": "control", "controller": "Control", "bpm": 100, "song": "classic",
    "key": "E", "seed": 7, "autoplay": True,
    "sections": [
        # 0-19.2 s: count-in, kick and bass: long legs, tutorial marks on the first corners; the
        # screen's static clears as the run sets off.
        [(4, ["tab", "gems", "glitch"]), (4, ["tab", "cam-near"]), (4, ["tab", "gems"]), (4, ["pillars"]), (2, []),
         (2, []), (4, ["gems"]), (4, ["pillars"]), (4, [])],
        # 19.2-38.4 s: everything plays: quicker, the first colour, an autoplay corner.
        [(2, ["blend1"]), (2, []), (2, ["gems"]), (2, []), (4, ["auto", "arrows"]), (2, []), (2, ["gems"]),
         (4, ["pillars"]), (2, []), (2, []), (2, ["gems"]), (2, []), (4, ["cam-far"])],
        # 38.4-57.6 s: the break: slow and glowing, long legs.
        [(4, ["low", "bloom"]), (4, ["gems"]), (4, ["pillars"]), (2, []), (2, []), (4, ["gems", "tab"]),
         (4, []), (4, ["pillars"]), (4, [])],
        # 57.6-76.8 s: everything again, fast: the second colour, quick turns.
        [(2, ["high", "blend2", "cam-near"]), (2, []), (1, []), (1, []), (2, ["gems"]), (2, []),
         (1, []), (1, []), (4, ["auto", "arrows"]), (2, []), (2, ["gems"]), (1, []), (1, []), (2, []),
         (2, ["pillars"]), (2, []), (1, []), (1, []), (2, [])],
        # 76.8-96 s: the song from the top: normal speed, the last colour, to the goal.
        [(4, ["normal", "blend3", "cam-mid"]), (2, []), (2, ["gems"]), (2, []), (2, []), (4, ["pillars"]),
         (2, []), (1, []), (1, []), (2, ["gems"]), (2, []), (2, []), (2, []), (4, ["finish"])],
    ],
}

CONTROL1 = {
    "name": "Control1", "title": "Classic Auto", "scene": "control1", "controller": "Control1", "bpm": 90,
    "song": "classic1",
    "key": "D", "seed": 11, "autoplay": False,
    "sections": [
        # 0-21.3 s: long legs to learn that a click turns at once.
        [(4, ["tab", "gems", "glitch"]), (4, ["tab"]), (4, ["gems"]), (4, ["pillars"]), (4, []), (4, ["gems"]),
         (4, ["pillars"]), (4, [])],
        # 21.3-42.7 s: quicker, faster, the colour, to the goal.
        [(2, ["high", "blend1", "cam-near"]), (2, []), (2, ["gems"]), (2, []), (4, ["pillars"]), (2, []),
         (2, ["gems"]), (2, []), (2, []), (2, ["gems"]), (4, ["normal"]), (6, ["finish"])],
    ],
}

SPEEDS = {"low": 5, "normal": 10, "high": 15}


def direction(yaw):
    r = math.radians(yaw)
    return (math.sin(r), math.cos(r))


class Zone:
    """A trigger volume the walk knows about: an axis-aligned box (x, z centre; sizes)."""

    def __init__(self, centre, size, effect, name):
        self.centre = centre
        self.size = size
        self.effect = effect   # what it does to the walk: ("speed", v), ("step",), ("finish",), None
        self.name = name
        self.inside = False
        self.entered_frame = None

    def overlaps(self, p):
        return (abs(p[0] - self.centre[0]) < 0.5 + self.size[0] / 2
                and abs(p[1] - self.centre[1]) < 0.5 + self.size[1] / 2)


class Leg:
    def __init__(self, index, beats, tags, yaw):
        self.index = index
        self.beats = beats
        self.tags = tags
        self.yaw = yaw
        self.start = None       # (x, z) of the corner it starts at
        self.end = None
        self.speed = None       # its speed once its speed zone is passed
        self.press = None       # the frame of the press that ends it

    def dir(self):
        return direction(self.yaw)

    def at(self, along, side=0.0):
        dx, dz = self.dir()
        return (self.start[0] + dx * along + dz * side, self.start[1] + dz * along - dx * side)

    def length(self):
        return abs(self.end[0] - self.start[0]) + abs(self.end[1] - self.start[1])


class Walk:
    """The line as the controller moves it, one frame at a time."""

    def __init__(self, level):
        self.level = level
        self.one = level["controller"] == "Control1"
        self.frames_per_beat = FPS * 60 / level["bpm"]
        assert self.frames_per_beat == int(self.frames_per_beat), "a beat must be a whole number of frames"
        self.frames_per_beat = int(self.frames_per_beat)
        self.pos = (0.0, 0.0)
        self.yaw = 90.0             # the head starts facing +x, so Space and a click start alike
        self.count = 1 if self.one else 0
        self.speed = 10.0
        self.started = False
        self.frame = 0
        self.zones = []
        self.presses = []
        self.finished = False
        self.trace = {}

    def physics(self, frame):
        if not has_physics_step(frame):
            return
        for z in self.zones:
            now = z.overlaps(self.pos)
            if now and not z.inside:
                z.entered_frame = frame
                kind = z.effect[0] if z.effect else None
                if kind == "speed":
                    self.speed = z.effect[1]
                elif kind == "step":
                    self.count += 1
                elif kind == "finish":
                    self.count = 4
                    self.yaw = 45.0
                    self.finished = True
            z.inside = now

    def update(self, frame, press):
        if self.one:
            if self.count == 3:
                self.count = 1
            if press:
                if self.count == 1:
                    self.yaw = 90.0
                elif self.count == 2:
                    self.yaw = 0.0
        else:
            if self.count == 1:
                self.yaw = 90.0
            elif self.count == 2:
                self.yaw = 0.0
            if self.count == 3:
                self.count = 1
        if press:
            self.started = True
        if not self.started:
            return
        dx, dz = direction(self.yaw)
        step = self.speed / FPS
        self.pos = (self.pos[0] + dx * step, self.pos[1] + dz * step)
        if press:
            self.count += 1

    def run_frame(self, press=False):
        self.frame += 1
        self.physics(self.frame)
        before = self.yaw
        corner = self.pos
        self.update(self.frame, press)
        self.trace[self.frame] = self.pos
        if press:
            self.presses.append(self.frame)
        return corner if self.yaw != before else None


def heading_of(index):
    """Leg 0 runs along +x (yaw 90), leg 1 along +z (yaw 0), and so on."""
    return 90.0 if index % 2 == 0 else 0.0


def half_step(speed):
    """Half a frame's move: a zone whose edge the head crosses in the middle of a frame's move
    acts on the same frame whatever the rounding of the head's position."""
    return speed / FPS / 2


def zone_box(leg, along, depth=1.0):
    """A zone across the floor at `along` units into the leg, `depth` deep along it."""
    c = leg.at(along)
    return c, ((depth, 3.0) if leg.yaw == 90.0 else (3.0, depth))


def lay(level):
    """Walks the line through the level's legs and fixes every corner."""
    walk = Walk(level)
    legs = []
    for section in level["sections"]:
        for beats, tags in section:
            legs.append(Leg(len(legs), beats, tags, heading_of(len(legs))))
    fpb = walk.frames_per_beat
    # Frames before the start, then the start press.
    while walk.frame < START_FRAME - 1:
        walk.run_frame()
    walk.run_frame(press=True)
    beat = 0
    for leg in legs:
        leg.start = walk.pos if leg.index > 0 else (0.0, 0.0)
        for tag in leg.tags:
            if tag in SPEEDS:
                c, s = zone_box(leg, 1.5 + half_step(walk.speed))
                walk.zones.append(Zone(c, s, ("speed", SPEEDS[tag]), tag))
        beat += leg.beats
        target = START_FRAME + beat * fpb
        if "finish" in leg.tags:
            # The finish zone where the song's last beat falls; then on to the goal.
            along = walk.speed * (target - walk.frame) / FPS + half_step(walk.speed)
            c, s = zone_box(leg, along)
            walk.zones.append(Zone(c, s, ("finish",), "finish"))
            while not walk.finished:
                walk.run_frame()
            leg.end = walk.pos
            leg.speed = walk.speed
            break
        if "auto" in leg.tags:
            # A marker whose near face the head reaches on the beat.
            along = walk.speed * (target - walk.frame) / FPS + 0.5 + half_step(walk.speed)
            c, s = zone_box(leg, along)
            walk.zones.append(Zone(c, s, ("step",), "auto"))
            corner = None
            while corner is None:
                corner = walk.run_frame()
        else:
            while walk.frame < target - 1:
                assert walk.run_frame() is None, "turned before the press on leg %d" % leg.index
            corner = walk.run_frame(press=True)  # Control1 turns in the frame of the press
            leg.press = walk.frame
            while corner is None:
                corner = walk.run_frame()
        leg.end = corner
        leg.speed = walk.speed
    # Along the diagonal to the goal: the contact comes when the two boxes meet.
    finish_at = walk.pos
    dx, dz = direction(45)
    goal = (finish_at[0] + dx * GOAL_AHEAD, finish_at[1] + dz * GOAL_AHEAD)
    goal_frame = run_to_goal(walk, goal)
    return walk, legs[:legs.index(leg) + 1], goal, goal_frame


def run_to_goal(walk, goal):
    """Runs the line on along the diagonal until the goal's contact, and gives that frame: the
    contact comes in the physics step in which the two boxes meet."""
    dx, dz = direction(45)
    while True:
        if has_physics_step(walk.frame + 1):
            ahead = (goal[0] - walk.pos[0]) * dx + (goal[1] - walk.pos[1]) * dz
            if ahead <= 1.0:
                break
        walk.run_frame()
    return walk.frame + 1


AUTOPLAY_SLACK = 3          # frames around a press in which its autoplay marker may act


def fresh_walk(level, zones):
    """A walk of the level from its start press, over fresh copies of `zones`."""
    walk = Walk(level)
    walk.zones = [Zone(z.centre, z.size, z.effect, z.name) for z in zones]
    while walk.frame < START_FRAME - 1:
        walk.run_frame()
    walk.run_frame(press=True)
    return walk


def copy_walk(walk):
    twin = copy.copy(walk)
    twin.zones = [copy.copy(z) for z in walk.zones]
    twin.trace = {}
    twin.presses = list(walk.presses)
    return twin


def autoplay(level, walk, legs, goal):
    """Lays an autoplay marker for every pressed corner and walks the line over them from its
    start press on, with no other press. A marker steps the turn counter in a physics step
    (`autoline`), and the heading follows in that frame's step, as it follows a press one frame
    later; frames without a physics step shift some turns by a frame. So each marker is placed,
    in turn, where the line's own walk turns nearest to the pressed corner. Gives the markers
    (leg, centre, size) and the autoplay walk with its goal frame."""
    auto = fresh_walk(level, walk.zones)
    markers = []
    for leg in legs:
        if leg.press is None:
            # The course's own markers turn the line at their corners; the goal ends the last leg.
            while "finish" not in leg.tags and auto.run_frame() is None:
                pass
            continue
        best = None
        for fire in range(leg.press - AUTOPLAY_SLACK + 1, leg.press + AUTOPLAY_SLACK + 1):
            if not has_physics_step(fire):
                continue
            trial = copy_walk(auto)
            while trial.frame < fire - 1:
                assert trial.run_frame() is None, "autoplay turned early on leg %d" % leg.index
            dx, dz = leg.dir()
            along = (trial.pos[0] - leg.start[0]) * dx + (trial.pos[1] - leg.start[1]) * dz
            # Overlapped by where the frame before the step leaves the head, not by the frame
            # before that.
            centre, size = zone_box(leg, along + 1 - half_step(trial.speed))
            trial.zones.append(Zone(centre, size, ("step",), "autoplay"))
            corner = None
            while corner is None:
                corner = trial.run_frame()
            miss = math.hypot(corner[0] - leg.end[0], corner[1] - leg.end[1])
            if best is None or miss < best[0] - 1e-9:
                best = (miss, centre, size)
        _, centre, size = best
        markers.append((leg, centre, size))
        auto.zones.append(Zone(centre, size, ("step",), "autoplay"))
        corner = None
        while corner is None:
            corner = auto.run_frame()
    while not auto.finished:
        auto.run_frame()
    return markers, auto, run_to_goal(auto, goal)


def off_path(walk, legs):
    """How far the walk strays, at most, from the middle of the legs before the finish."""
    def gap(p, leg):
        dx, dz = leg.dir()
        along = min(max((p[0] - leg.start[0]) * dx + (p[1] - leg.start[1]) * dz, 0), leg.length())
        q = leg.at(along)
        return math.hypot(p[0] - q[0], p[1] - q[1])

    finish = next(z for z in walk.zones if z.effect[0] == "finish").entered_frame
    return max(min(gap(walk.trace[f], leg) for leg in legs) for f in range(START_FRAME, finish - 1))


def p3(p, y=HEAD_Y):
    return (p[0], y, p[1])


class Course:
    def __init__(self, level, walk, legs, goal, goal_frame):
        self.level = level
        self.walk = walk
        self.legs = legs
        self.goal = goal
        self.goal_frame = goal_frame
        self.s = BlockScene()
        self.counter = {}
        self.markers = []   # (leg, centre, size) of the autoplay markers

    def name(self, word, leg):
        key = (word, leg.index)
        self.counter[key] = self.counter.get(key, 0) + 1
        return "%s%d-%d" % (word, leg.index, self.counter[key])

    def box(self, depth, name, centre, size, tag=None, components=()):
        self.s.obj(depth, name, p3(centre), tag=tag,
                   components=["{type: BoxCollider, isTrigger: true, size: %s}" % vec((size[0], 2, size[1]))]
                   + list(components))

    def floors(self, d):
        for leg in self.legs:
            last = leg is self.legs[-1]
            # A leg's floor holds the square of the corner it ends at; the next begins past it,
            # so floors meet without overlapping (an overlap flickers).
            a = -HALF_WIDTH - 0.5 if leg is self.legs[0] else HALF_WIDTH
            b = leg.length() + (4 if last else HALF_WIDTH + 0.5)
            mid = leg.at((a + b) / 2)
            size = b - a
            scale = (size, 1, 2 * HALF_WIDTH) if leg.yaw == 90.0 else (2 * HALF_WIDTH, 1, size)
            self.s.obj(d, self.name("Floor", leg), p3(mid, -0.5), scale=scale, primitive=True, material="floor")

    def walls(self, d):
        for leg in self.legs[:-1]:
            p = leg.at(leg.length() + 2.5)
            self.s.obj(d, self.name("Wall", leg), p3(p), scale=(1.5, 1, 1.5), tag="obstacle", primitive=True,
                       material="wall")

    def plaza_and_goal(self, d):
        end = self.legs[-1].end
        mid = ((end[0] + self.goal[0]) / 2, (end[1] + self.goal[1]) / 2)
        self.s.obj(d, "Plaza", p3(mid, -0.5), rotation=(0, 45, 0), scale=(8, 1, GOAL_AHEAD + 6), primitive=True,
                   material="floor")
        self.s.obj(d, "Goal", p3(self.goal, 0.75), rotation=(0, 45, 0), scale=(4, 1.5, 1), tag="finish1",
                   primitive=True, material="goal")

    def kill_floor(self, d):
        corners = [p for leg in self.legs for p in (leg.start, leg.end)]
        kill_slab(self.s, d, corners, 60, -6, "obstacle")

    def guide(self):
        """The guide line along the pressed path, with a square at every corner the player turns
        at (the course's own autoplay corners have none: the line turns there by itself)."""
        guide_line(self.s, [(leg.start, leg.end, [], leg.press is not None) for leg in self.legs],
                   0, 0.4, 0.9)

    def autoplay(self, d):
        for leg, centre, size in self.markers:
            self.box(d, "Turn%d" % leg.index, centre, size,
                     components=["{type: MeshRenderer, material: marker}", "{type: autoline}"])

    def zones(self, d):
        for z in self.walk.zones:
            kind = z.effect[0]
            if kind == "speed":
                self.box(d, "Speed%s" % self.name("", self.leg_of(z)), z.centre, z.size, tag=z.name + "speed")
            elif kind == "step":
                self.box(d, "Auto%s" % self.name("", self.leg_of(z)), z.centre, z.size,
                         components=["{type: MeshRenderer, material: marker}", "{type: autoline}"])
            elif kind == "finish":
                self.box(d, "Finish", z.centre, z.size, tag="finish")

    def leg_of(self, zone):
        best = None
        for leg in self.legs:
            lo = (min(leg.start[0], leg.end[0]) - 1, min(leg.start[1], leg.end[1]) - 1)
            hi = (max(leg.start[0], leg.end[0]) + 1, max(leg.start[1], leg.end[1]) + 1)
            if lo[0] <= zone.centre[0] <= hi[0] and lo[1] <= zone.centre[1] <= hi[1]:
                best = leg
        return best

    def things(self, d):
        blends = {"blend1": "matchange", "blend2": "matchange2", "blend3": "matchange3"}
        for leg in self.legs:
            for tag in leg.tags:
                if tag in blends:
                    c, s = zone_box(leg, 3.0)
                    self.box(d, self.name("Blend", leg), c, s, tag=blends[tag])
                elif tag == "gems":
                    n = 3 if leg.length() > 12 else 2
                    for i in range(n):
                        along = leg.length() * (i + 1) / (n + 1)
                        self.s.obj(d, self.name("Gem", leg), p3(leg.at(along), 0.6), rotation=(45, 45, 0),
                                   scale=(0.5, 0.5, 0.5), tag="gem",
                                   components=["{type: BoxCollider, isTrigger: true}",
                                               "{type: MeshRenderer, material: gem}", "{type: gem}"])
                elif tag == "pillars":
                    n = max(2, int(leg.length() // 6))
                    for i in range(n):
                        along = leg.length() * (i + 0.5) / n
                        side = 3.0 if i % 2 == 0 else -3.0
                        h = 2 + (i * 5 + leg.index) % 4
                        self.s.obj(d, self.name("Pillar", leg), p3(leg.at(along, side), h / 2 - 0.5),
                                   scale=(1, h, 1), components=["{type: MeshRenderer, material: pillar}"])
                elif tag == "arrows":
                    # Beside the autoplay marker: the corner the line takes by itself.
                    along = leg.length() - 0.5
                    for side in (1.8, -1.8):
                        self.s.obj(d, self.name("Arrow", leg), p3(leg.at(along, side), 0.3), rotation=(0, 45, 0),
                                   scale=(0.6, 0.6, 0.6), components=["{type: MeshRenderer, material: glow}"])
                elif tag == "tab":
                    # On the corner, entered in the physics step after the press that turns there.
                    c, s = zone_box(leg, leg.length() + 0.9)
                    name = self.name("Tap", leg)
                    self.box(d, name, c, s, components=[
                        "{type: MeshRenderer, material: marker}",
                        "type: Animator\n  states:\n    - perfect color 0=1,1,1,0.35 0.25=0.3,1,0.6,1 "
                        "0.8=0.3,1,0.6,0\n    - perfect scale 0=1,1,1 0.8=2,0.2,2",
                        "{type: tab, anim: /Zones/%s}" % name])
                elif tag == "bloom":
                    c, s = zone_box(leg, 3.0)
                    self.box(d, self.name("Bloom", leg), c, s,
                             components=["{type: bloomcontroller, wutdouwanttohave: 1.1, lerpTime: 0.3, minus: true}"])
                elif tag == "glitch":
                    c, s = zone_box(leg, 3.0)
                    self.box(d, self.name("Glitch", leg), c, s, components=["{type: glitch}"])
                elif tag.startswith("cam-"):
                    offset = {"cam-near": (-3, 6, -6), "cam-far": (-6, 11, -9), "cam-mid": (-5, 8, -7)}[tag]
                    c, s = zone_box(leg, 4.0)
                    self.box(d, self.name("Cam", leg), c, s, components=[
                        "{type: cammovetrigger, x: %s, y: %s, z: %s, time: 1.5, cam: 0.12}" % tuple(fmt(v) for v in offset)])


def text(d, s, name, words, offset, size=28, width=400, anchor="Center", align=None, color=None):
    extra = ""
    if align:
        extra += ", alignment: %s" % align
    if color:
        extra += ", color: %s" % vec(color)
    s.obj(d, name, components=[
        "{type: Text, anchor: %s, offset: %s, size: [%d, 50, 0], text: \"%s\", fontSize: %d%s}"
        % (anchor, vec(offset + (0,)), width, words, size, extra)])


def button(d, s, path, label, offset, scene=None, call=None):
    """A button at /UI/`path` that goes to a scene of the build, or makes a call."""
    place = "anchor: Center, offset: %s, size: [260, 60, 0]" % vec(offset + (0,))
    goes = ["{type: gotoscene, scene: %d}" % scene] if scene is not None else []
    s.obj(d, path.split("/")[-1], components=[
        "{type: Button, %s, onClick: [\"%s\"]}" % (place, call or "/UI/%s:gotoscene.goscene" % path),
        "{type: Image, %s, color: [0.15, 0.15, 0.2, 0.9]}" % place] + goes,
          children=lambda dd: s.obj(dd, "Label", components=[
              "{type: Text, anchor: Stretch, text: \"%s\", fontSize: 26}" % label]))


LEVEL_SELECT = 6


def keys(first, back=None):
    """Arrows and Enter on a panel, and Escape when it has a way back of its own."""
    extra = ", back: /UI/%s" % back if back else ""
    return "{type: KeyboardMenu, first: /UI/%s%s}" % (first, extra)


def record(d, s):
    """This run against the best, filled in by the level's LevelRecord."""
    s.obj(d, "Record", components=[
        "{type: Text, anchor: Center, offset: [0, 115, 0], size: [1000, 34, 0], text: \"\", fontSize: 22, "
        "color: [0.85, 0.88, 0.95, 1]}"])


def ui(s, level, build_index):
    one = level["controller"] == "Control1"

    def children(d):
        # The figures, each with what it counts.
        text(d, s, "CubesLabel", "CUBES", (40, 24), 18, 160, "TopLeft", "Left", (0.7, 0.7, 0.8, 1))
        text(d, s, "Cubes", "20", (40, 50), 34, 160, "TopLeft", "Left")
        text(d, s, "CountdownLabel", "NEXT CUBE", (190, 24), 18, 200, "TopLeft", "Left", (0.7, 0.7, 0.8, 1))
        text(d, s, "Countdown", "", (190, 50), 34, 200, "TopLeft", "Left")
        text(d, s, "PercentLabel", "SONG", (0, 24), 18, 200, "Top", None, (0.7, 0.7, 0.8, 1))
        text(d, s, "Percent", "0%", (0, 50), 34, 200, "Top")
        text(d, s, "GemsLabel", "GEMS", (-40, 24), 18, 160, "TopRight", "Right", (0.7, 0.7, 0.8, 1))
        text(d, s, "Gems", "0", (-40, 50), 34, 160, "TopRight", "Right")

        def prompt(dd):
            # Under the line, which waits in the middle of the screen, and clear of the figures.
            s.obj(dd, "Band", components=[
                "{type: RawImage, anchor: Center, offset: [0, 235, 0], size: [1280, 170, 0], color: [0, 0, 0, 0.45]}"])
            text(dd, s, "Title", level["title"].upper(), (0, 190), 44, 800)
            if one:
                words = "Click or tap to start and to turn: the line turns the moment you click."
                more = "Only the pointer turns it; Space starts it but mixes up the next turn."
            else:
                words = "Click, tap or press Space to start; each one turns the line at a corner."
                more = "Turn on the beat: the turn shows a moment after the press."
            text(dd, s, "Controls", words, (0, 240), 26, 1200)
            text(dd, s, "More", more, (0, 278), 22, 1200, color=(0.8, 0.8, 0.9, 1))

        # Faded out by the line's animator when the run starts (its "out" state), and with it
        # what the autoplay badge says about starting.
        fades = "/CanvasAutoplay/Hint" if level["autoplay"] else "/CanvasAutoplay"
        s.obj(d, "Prompt", components=[
            "{type: CanvasGroup}",
            "type: Animator\n  states:\n    - out alpha 0=1 0.4=0\n    - in alpha 0=0\n"
            "    - out event 0 /Line/Glow:Animator.Play out\n    - in event 0 /Line/Glow:Animator.Play in\n"
            "    - out event 0 %s:Animator.Play out" % fades],
              children=prompt)

        def death(dd):
            s.obj(dd, "Shade", components=["{type: Image, anchor: Stretch, color: [0.1, 0, 0, 0.6]}"])
            text(dd, s, "Title", "Crashed", (0, -120), 56, 600)
            s.obj(dd, "Reached", components=[
                "{type: Text, anchor: Center, offset: [0, -50, 0], size: [400, 50, 0], text: \"0%\", fontSize: 34}"])
            button(dd, s, "DeathPanel/Restart", "Restart", (-140, 50), build_index)
            button(dd, s, "DeathPanel/Levels", "Levels", (140, 50), LEVEL_SELECT)
            record(dd, s)

        s.obj(d, "DeathPanel", active=False, components=[keys("DeathPanel/Restart", "DeathPanel/Restart")],
              children=death)

        def finish(dd):
            s.obj(dd, "Shade", components=["{type: Image, anchor: Stretch, color: [0, 0, 0, 0.5]}"])
            text(dd, s, "Title", "Level complete", (0, -140), 56, 700, color=(1, 0.85, 0.3, 1))
            s.obj(dd, "Reached", components=[
                "{type: Text, anchor: Center, offset: [0, -75, 0], size: [400, 50, 0], text: \"100%\", fontSize: 40}"])
            text(dd, s, "GemsLabel", "GEMS", (-90, -20), 24, 160, align="Right", color=(0.7, 0.7, 0.8, 1))
            text(dd, s, "Gems", "0", (90, -20), 34, 160, align="Left")
            button(dd, s, "FinishPanel/Again", "Play again", (-140, 60), build_index)
            button(dd, s, "FinishPanel/Levels", "Levels", (140, 60), LEVEL_SELECT)
            record(dd, s)

        s.obj(d, "FinishPanel", active=False, components=[keys("FinishPanel/Again", "FinishPanel/Again")],
              children=finish)

        def pause(dd):
            s.obj(dd, "Shade", components=["{type: Image, anchor: Stretch, color: [0, 0, 0, 0.6]}"])
            text(dd, s, "Title", "Paused", (0, -140), 56, 600)
            text(dd, s, "Hint", "Enter or Resume goes on; Esc starts over", (0, -80), 26, 1000)
            button(dd, s, "PausePanel/Resume", "Resume", (0, 0), call="/Pause:LevelPause.Resume")
            button(dd, s, "PausePanel/Restart", "Restart", (0, 80), call="/Pause:LevelPause.Restart")
            button(dd, s, "PausePanel/Levels", "Levels", (0, 160), LEVEL_SELECT)

        # Escape on the pause panel belongs to LevelPause, which starts the level over.
        s.obj(d, "PausePanel", active=False, components=[keys("PausePanel/Resume")], children=pause)

    s.obj(1, "UI", components=["{type: Canvas}"], children=children)


def write_scene(level, course, build_index, song_seconds):
    s = course.s
    one = level["controller"] == "Control1"
    colours = {
        "Control": {"sky": (0.08, 0.06, 0.16, 1), "line": (1, 0.85, 0.3, 1), "floor": (0.26, 0.24, 0.38, 1)},
        "Control1": {"sky": (0.05, 0.12, 0.14, 1), "line": (0.3, 0.9, 1, 1), "floor": (0.17, 0.3, 0.33, 1)},
    }[level["controller"]]
    s.add("# The %s level (build index %d), laid to content/songs/%s.ogg (%d BPM, %s s): %d legs,"
          % (level["name"], build_index, level["song"], level["bpm"], fmt(song_seconds), len(course.legs)))
    s.add("# the goal at %s s of song. Generated by tools/classiccourse.py; edit the generator and run it"
          % fmt((course.goal_frame - START_FRAME) / FPS))
    s.add("# again rather than this file (docs/classic-levels.md).")
    s.add("name: %s" % level["name"])
    s.add("settings:")
    s.add("  fog: {enabled: true, density: 0.008, color: %s}" % vec(colours["sky"]))
    s.add("  ambient: [0.4, 0.4, 0.45, 1]")
    s.add("assets:")
    s.add("  materials:")
    for name, body in (("line", "{color: %s, emission: 0.4}" % vec(colours["line"])),
                       ("blue", "{color: [0.2, 0.6, 1, 1], emission: 0.6}"),
                       ("pink", "{color: [1, 0.3, 0.7, 1], emission: 0.6}"),
                       ("white", "{color: [0.95, 0.95, 1, 1], emission: 1}"),
                       ("floor", "{color: %s}" % vec(colours["floor"])),
                       ("wall", "{color: [0.9, 0.15, 0.2, 1]}"),
                       ("gem", "{color: [0.3, 1, 0.6, 1], emission: 1.5}"),
                       ("pillar", "{color: [0.5, 0.45, 0.8, 1]}"),
                       ("glow", "{color: [1, 1, 1, 1], emission: 1.5}"),
                       ("marker", "{color: [1, 1, 1, 0.35]}"),
                       ("guide", "{color: [0.75, 0.85, 1, 0.6], emission: 0.4}"),
                       ("guideturn", "{color: [1, 0.85, 0.3, 0.6], emission: 0.5}"),
                       ("goal", "{color: [1, 1, 1, 1], emission: 2}")):
        s.add("    %s: %s" % (name, body))
    s.add("  clips:")
    s.add("    song: {file: ../songs/%s.ogg}" % level["song"])
    s.add("    crash: {file: ../songs/classic-crash.ogg, effect: true}")
    s.add("objects:")
    offset = (-4, 8, -8)
    s.obj(1, "Main Camera", p3((0, 0), HEAD_Y + 0), tag="MainCamera", components=[
        "{type: Camera, backgroundColor: %s, farClipPlane: 300}" % vec(colours["sky"]),
        "{type: CameraMovement, Player: /Line, cammove: %s, debug_x: %s, debug_y: %s, debug_z: %s}"
        % ((vec((offset[0], HEAD_Y + offset[1], offset[2])),) + tuple(fmt(v) for v in offset)),
        "{type: finish, Player: /Line, _cameraOffset: [7, 9, -3], SmoothFactor: 0.08, LookAtPlayer: true}",
        "{type: BloomEffect}", "{type: GlitchEffect}"])
    s.obj(1, "Sun", rotation=(50, -30, 0), components=["{type: Light}"])
    s.obj(1, "Music", active=False, position=(0, 6, 0),
          components=["{type: Light, color: [0.6, 0.4, 1, 1], intensity: 0.6}"])
    s.obj(1, "Song", components=["{type: AudioSource, clip: song, playOnAwake: false}"])
    s.obj(1, "DeathSound", active=False, components=["{type: AudioSource, clip: crash}"])
    s.obj(1, "RespawnPoint", position=(0, HEAD_Y, 0))

    def line_children(d):
        s.obj(d, "Glow", position=(0, 0.9, 0), scale=(0.4, 0.4, 0.4), components=[
            "{type: MeshRenderer, material: gem}",
            "type: Animator\n  states:\n    - out scale 0=0.4,0.4,0.4 0.3=0.15,0.15,0.15\n"
            "    - in scale 0=0.15,0.15,0.15 0.3=1.2,1.2,1.2\n    - in color 0=0.3,1,0.6,1 0.3=1,0.2,0.2,1"])

    controller = (
        "type: %s\n  Actor: /Line\n  mat: line\n  matToChange: blue\n  matToChange2: pink\n"
        "  matToChange3: white\n  matspeed: 0.05\n  music: /Music\n  deathsound: /DeathSound\n"
        "  deathgui: /UI/DeathPanel\n  Finishgui: /UI/FinishPanel\n  restart: /UI/DeathPanel\n"
        "  checkpoint: /UI/DeathPanel/Restart\n  ref_pos: /RespawnPoint\n  cubeanim: /UI/Prompt\n  song: /Song"
        % level["controller"])
    # Gravity on: a head that leaves the floor falls onto the slab under the course and dies.
    s.obj(1, "Line", (0, HEAD_Y, 0), rotation=(0, 90, 0), tag="Player", primitive=True, material="line",
          components=["{type: Rigidbody, freezeRotation: true, drag: 1}", controller], children=line_children)
    # A new player starts with a full count; each run costs one, and they come back one every
    # 19 seconds while the level is up.
    energy = ["{type: cubefirst, onlyFirstTime: true}", "{type: cubebar, left: /UI/Cubes, wait: /UI/Countdown, fullText: FULL}"]
    if not one:
        energy.append("{type: cubebarcon}")
    s.obj(1, "Energy", components=energy)
    s.obj(1, "Pause", components=[
        "{type: LevelPause, PausePanel: /UI/PausePanel, StartPanel: /UI/Prompt, Line: /Line, song: /Song, "
        "ends: [/UI/DeathPanel, /UI/FinishPanel]}",
        "{type: LevelRecord, LevelID: %d, song: /Song, DiePanel: /UI/DeathPanel, FinishPanel: /UI/FinishPanel%s, "
        "labels: [/UI/DeathPanel/Record, /UI/FinishPanel/Record]}"
        % (build_index, ", Autoplay: /Autoplay" if level["autoplay"] else "")])
    s.obj(1, "Score", components=[
        "{type: gemcon, score: /UI/Gems, score2: /UI/FinishPanel/Gems}",
        "{type: perc_calc, _audio: /Song, DisplayUI: /UI/Percent}",
        "{type: perc_calc, _audio: /Song, DisplayUI: /UI/DeathPanel/Reached}",
        "{type: perc_calc, _audio: /Song, DisplayUI: /UI/FinishPanel/Reached}"])

    def course_children(d):
        course.floors(d)
        course.walls(d)
        course.plaza_and_goal(d)
        course.kill_floor(d)

    s.obj(1, "Course", children=course_children)

    def zone_children(d):
        course.zones(d)
        course.things(d)

    s.obj(1, "Zones", children=zone_children)
    # The player's options: the guide line, and the autoplay markers where they can play the level.
    level_options(s, "/Autoplay" if level["autoplay"] else None)
    course.guide()
    if level["autoplay"]:
        s.obj(1, "Autoplay", children=course.autoplay)
        autoplay_canvas(s, "Top", (0, 100), True, "AUTOPLAY", "Press once to start: the corners turn by themselves",
                        560)
    else:
        autoplay_canvas(s, "Top", (0, 100), False, "No autoplay here", fades=True)
    ui(s, level, build_index)
    return "\n".join(s.lines) + "\n" + DEVICE_OVERLAY


def script(level, walk, build_index):
    kind = "pointer"
    out = ["# Plays the %s level (build index %d) to its goal: a click to start, then one click a" % (
        level["name"], build_index),
           "# corner, each on a beat of the song (the autoplay markers turn their corners by themselves).",
           "# Generated by tools/classiccourse.py."]
    out += ["%d %s" % (f, kind) for f in walk.presses]
    return "\n".join(out) + "\n"


def build(level, build_index, content):
    walk, legs, goal, goal_frame = lay(level)
    course = Course(level, walk, legs, goal, goal_frame)
    if level["autoplay"]:
        course.markers, auto, auto_goal = autoplay(level, walk, legs, goal)
        off = off_path(auto, legs)
        assert off < 0.3 and abs(auto_goal - goal_frame) <= 3, "autoplay strays: %s off, goal %d" % (off, auto_goal)
        print("%s autoplay: %d markers, at most %s off the pressed path, goal at frame %d"
              % (level["name"], len(course.markers), fmt(off), auto_goal))
    # The song ends just after the goal is touched (it starts playing on the frame after the
    # first press), so the percentage there reads 100.
    song_seconds = round((goal_frame - START_FRAME - 1) / FPS + 0.15, 2)
    text_ = write_scene(level, course, build_index, song_seconds)
    files = {
        os.path.join(content, "scenes", level["scene"] + ".yaml"): text_,
        os.path.join(content, "scripts", level["scene"] + ".txt"): script(level, walk, build_index),
    }
    write_files(files)
    print("%s: %d legs, goal at frame %d; song: songsynth content/songs/%s.ogg --bpm %d --seconds %s --key %s --seed %d"
          % (level["name"], len(legs), goal_frame, level["song"], level["bpm"], fmt(song_seconds), level["key"],
             level["seed"]))


def main():
    content = content_dir(__file__, 1)
    build(CONTROL, 12, content)
    build(CONTROL1, 13, content)


if __name__ == "__main__":
    main()
