#!/usr/bin/env python3
"""Lays the road level ("main") to its song and writes the scene and its committed playthrough.

    python3 tools/linecourses/road.py [CONTENT_DIR]   (default: content next to tools/)

writes CONTENT_DIR/scenes/road.yaml and CONTENT_DIR/scripts/road-finish.txt. Standard library
only; the same run gives the same bytes.

The head moves 0.3 units a physics step (15 units a second) along +z or +x and a tap swaps the
two. The song runs at 120 BPM, so a beat is 0.5 s, 30 frames and 25 physics steps: 7.5 units.
Every corner falls on a beat. The head is walked step by step as the game moves it (a tap turns
it on the first physics step of its frame, or the next step when its frame runs none), the road,
walls and scenery are laid around that walk, and the taps go into the playthrough.
"""
import os

from common import FPS, Scene, content_dir, finish_zone, mesh, panels, physics_steps

STEP = 0.3
BPM = 120
FRAMES_PER_BEAT = FPS * 60 // BPM
START_FRAME = 60             # the starting press: a second on the start prompt
HALF = 2.5                   # the road is 5 wide; the head is 1
WALL = 0.5                   # wall thickness
BUILD_INDEX = 9

# Sections of the song (docs/songs.md: 16 s each at 120 BPM, 32 beats). Each leg is its length
# in beats; the first runs along +z. `walls` is "wall" (red, the head bursts), "air" (glass, it
# just stops) or None (an open road over the sea: a missed turn runs off the edge and falls).
SECTIONS = [
    {"walls": "wall", "legs": [8, 6, 6, 4, 4, 4]},                        # 0-16 s: learn the beat
    {"walls": None, "legs": [4, 2, 2, 4, 2, 2, 4, 4, 2, 2, 4]},           # 16-32 s: the open causeway
    {"walls": "air", "legs": [6, 2, 6, 2, 4, 4, 8]},                      # 32-48 s: the glass hall, calm
    {"walls": "wall", "legs": [2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2]},  # 48-64 s
    {"walls": None, "legs": [4, 2, 2, 2, 2, 4, 2, 2, 4, 4, 4]},           # 64-80 s: open again, faster
    {"walls": "wall", "legs": [2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 8]},         # 80-92 s: to the finish
]
FINISH_BEAT = 184            # 92 s; the song lasts 96 s and the road runs on to its end
RUNWAY_BEATS = 8


def plan():
    """Corners (x, z) of the walk, the leg each lies on, and the playthrough's tap frames."""
    legs = [(beats, s["walls"]) for s in SECTIONS for beats in s["legs"]]
    beats = sum(b for b, _ in legs)
    assert beats == FINISH_BEAT, "the legs last %d beats, not %d" % (beats, FINISH_BEAT)
    legs[-1] = (legs[-1][0] + RUNWAY_BEATS, legs[-1][1])
    taps, beat = [], 0
    for b, _ in legs[:-1]:
        beat += b
        taps.append(START_FRAME + beat * FRAMES_PER_BEAT)
    last = START_FRAME + (FINISH_BEAT + RUNWAY_BEATS) * FRAMES_PER_BEAT
    steps = physics_steps(last + 1)

    x = z = 0.0
    heading = 2                      # the starting press sets heading 2, +z
    corners = [(x, z)]
    finish = None
    pending = 0
    tap_set = set(taps)
    for frame in range(START_FRAME + 1, last + 1):
        if frame in tap_set:
            pending += 1
        for _ in range(steps[frame]):
            if pending:
                pending -= 1
                heading = 1 if heading == 2 else 2
                corners.append((x, z))
            if heading == 1:
                x += STEP
            else:
                z += STEP
        if finish is None and frame >= START_FRAME + FINISH_BEAT * FRAMES_PER_BEAT:
            finish = (x, z)
    corners.append((x, z))
    return legs, corners, taps, finish


def direction(a, b):
    return (1.0, 0.0) if abs(b[0] - a[0]) > abs(b[1] - a[1]) else (0.0, 1.0)


def left_of(d):
    """Left of a heading: moving +z, left is -x; moving +x, left is +z."""
    return (-d[1], d[0]) if d == (0.0, 1.0) else (0.0, 1.0)


class Road:
    def __init__(self):
        self.legs, self.corners, self.taps, self.finish = plan()
        self.dirs = [direction(self.corners[i], self.corners[i + 1]) for i in range(len(self.corners) - 1)]
        self.scene = Scene()

    def at(self, leg, along, side=0.0, y=0.0):
        """A point `along` units into leg `leg` and `side` units to its left, at height y."""
        (cx, cz), d, n = self.corners[leg], self.dirs[leg], left_of(self.dirs[leg])
        return [cx + d[0] * along + n[0] * side, y, cz + d[1] * along + n[1] * side]

    def length(self, leg):
        a, b = self.corners[leg], self.corners[leg + 1]
        return abs(b[0] - a[0]) + abs(b[1] - a[1])

    def box(self, leg, a, b, side, width, y, height):
        """A box along leg `leg` from `a` to `b` units, centred `side` to its left."""
        mid = self.at(leg, (a + b) / 2, side, y)
        size = abs(b - a)
        scale = [width, height, size] if self.dirs[leg] == (0.0, 1.0) else [size, height, width]
        return mid, scale

    def tiles(self, d):
        for i in range(len(self.dirs)):
            mid, scale = self.box(i, -HALF, self.length(i) + HALF, 0, 2 * HALF, -0.5, 1)
            self.scene.obj(d, "Tile%d" % i, primitive="cube", material="road", position=mid, scale=scale)

    def wall_side(self, i, sign):
        """Where the wall on the left (sign 1) or right (sign -1) of leg i starts and ends along it,
        and its offset: between the mitres of the two corners, so that walls meet round the
        outside of a turn and stop short of the inside. A wall's ends overlap its neighbours'."""
        w = HALF + WALL / 2
        d = self.dirs[i]
        def reach(corner):  # how far a mitre at `corner` lies along leg i beyond the corner
            n = left_of(self.dirs[corner])
            return sign * w * (n[0] * d[0] + n[1] * d[1])
        start = -w if i == 0 else reach(i - 1)
        end = self.length(i) + (w if i == len(self.dirs) - 1 else reach(i + 1))
        return start - WALL / 2, end + WALL / 2, sign * w

    def walls(self, d):
        for i, (_, kind) in enumerate(self.leg_kinds()):
            if kind is None:
                continue
            for sign, side in ((1, "L"), (-1, "R")):
                a, b, off = self.wall_side(i, sign)
                mid, scale = self.box(i, a, b, off, WALL, 0.75, 1.5)
                self.scene.obj(d, "%s%d%s" % ("Wall" if kind == "wall" else "Glass", i, side), tag=kind,
                               primitive="cube", material=kind, position=mid, scale=scale)

    def leg_kinds(self):
        """(beats, wall kind) for each leg of the walk."""
        return self.legs[:len(self.dirs)]

    def section_legs(self):
        """The first leg of every section."""
        firsts, n = [], 0
        for s in SECTIONS:
            firsts.append(n)
            n += len(s["legs"])
        return firsts

    def gems(self, d):
        """A diamond halfway along every leg of two beats or more; a crown at the start of the
        second, fourth and sixth sections, where the road changes."""
        for i in range(len(self.dirs) - 1):
            if self.legs[i][0] >= 2:
                self.scene.obj(d, "Dia%d" % i, tag="dia", position=self.at(i, self.length(i) / 2, 0, 1.1),
                               rotation=[45, 0, 45], scale=[0.6, 0.6, 0.6], components=mesh("dia"))
        for n, leg in enumerate(self.section_legs()[1::2]):
            def crown(dd):
                self.scene.obj(dd, "Band", position=[0, -0.25, 0], scale=[1.4, 0.5, 1.4], components=mesh("crown"))
                for k, (px, pz) in enumerate(((-0.5, -0.5), (0.5, -0.5), (0, 0.5))):
                    self.scene.obj(dd, "Point%d" % k, position=[px, 0.3, pz], scale=[0.35, 0.7, 0.35],
                                   components=mesh("crown"))
            self.scene.obj(d, "Crown%d" % (n + 1), tag="crown", position=self.at(leg, 3.75, 0, 1.3),
                           children=crown,
                           components=[{"type": "Light", "kind": "Point", "enabled": False,
                                        "color": [1, 0.85, 0.3, 1], "intensity": 2, "range": 8}])

    def finish_line(self, d):
        i = len(self.dirs) - 1
        along = self.finish_along()
        mid, scale = self.box(i, along - 0.75, along + 0.75, 0, 2 * HALF, -0.49, 1)
        self.scene.obj(d, "FinishTile", tag="Finish", primitive="cube", material="finish", position=mid, scale=scale)
        for k in range(4):  # a chequered strip just past the tile
            for row in range(2):
                mid, scale = self.box(i, along + 0.75 + row, along + 1.75 + row, -HALF + 0.5 + k, 1, 0.005, 0.01)
                self.scene.obj(d, "Check%d%d" % (row, k), position=mid, scale=scale,
                               components=mesh("check" if (k + row) % 2 == 0 else "road"))
        for side in (1, -1):
            mid, scale = self.box(i, along - 0.3, along + 0.3, side * (HALF + 0.6), 0.6, 2.5, 5)
            self.scene.obj(d, "Post%s" % ("L" if side > 0 else "R"), position=mid, scale=scale, components=mesh("finish"))
        mid, scale = self.box(i, along - 0.3, along + 0.3, 0, 2 * HALF + 1.8, 5.2, 0.8)
        self.scene.obj(d, "Banner", position=mid, scale=scale, components=mesh("finish"))
        mid, scale = self.box(i, along - 0.5, along + 0.5, 0, 2 * HALF, 1.5, 3)
        finish_zone(self.scene, d, "FinishZone", mid, scale)

    def finish_along(self):
        i = len(self.dirs) - 1
        c = self.corners[i]
        return abs(self.finish[0] - c[0]) + abs(self.finish[1] - c[1]) + 1.0

    def scenery(self, d):
        s = self.scene
        firsts = self.section_legs()
        # Lamp posts outside the walls of walled legs, one every two beats: the beat made visible.
        for i in range(len(self.dirs)):
            kind = self.legs[i][1]
            if kind is None:
                continue
            for k in range(int(self.length(i) // 15) + 1):
                along = 7.5 + 15 * k
                if along > self.length(i) - 2:
                    break
                side = 3.6 if k % 2 == 0 else -3.6
                s.obj(d, "Post%d-%d" % (i, k), position=self.at(i, along, side, 1.5), scale=[0.4, 3, 0.4],
                      components=mesh("post"))
                s.obj(d, "Lamp%d-%d" % (i, k), position=self.at(i, along, side, 3.2), scale=[0.7, 0.5, 0.7],
                      components=mesh("lantern" if kind == "wall" else "glasslamp"))
        # Sea stacks and islands along the way, set well off the road.
        for n in range(0, len(self.dirs), 3):
            side = 14 + (n * 7) % 9
            h = 3 + (n * 5) % 7
            p = self.at(n, self.length(n) / 2, side if n % 2 == 0 else -side, h / 2 - 6)
            s.obj(d, "Stack%d" % n, position=p, scale=[4 + n % 3, h, 4 + (n + 1) % 3], components=mesh("rock"))
        # The glass hall: lights come on and the curtain goes as the head enters; its gate lifts.
        hall = firsts[2]
        def lights(dd):
            for k in range(4):
                s.obj(dd, "Light%d" % k, position=self.at(hall + k, self.length(hall + k) / 2, 3.2 if k % 2 else -3.2, 4),
                      scale=[0.8, 0.8, 0.8], components=mesh("lantern"))
        s.obj(d, "HallLights", active=False, children=lights)
        s.obj(d, "Curtain", position=self.at(hall, 4, -6, 2.5), scale=[2, 5, 2], components=mesh("deco"))
        gate_at = self.at(hall, 10, 0, 4.3)
        s.obj(d, "GatePostL", position=self.at(hall, 10, HALF + 0.7, 2.5), scale=[0.8, 5, 0.8], components=mesh("prop"))
        s.obj(d, "GatePostR", position=self.at(hall, 10, -HALF - 0.7, 2.5), scale=[0.8, 5, 0.8], components=mesh("prop"))
        lifted = list(gate_at)
        lifted[1] += 5
        s.obj(d, "Gate", position=gate_at, scale=self.box(hall, 9.6, 10.4, 0, 2 * HALF + 2, 0, 0.8)[1],
              components=mesh("prop") + [{"type": "Animator", "states": ['"lift position 0=%s 1.2=%s"' % (
                  ",".join("%g" % round(v, 3) for v in gate_at), ",".join("%g" % round(v, 3) for v in lifted))]}])
        # The lighthouse on the second open stretch turns its lamp towards the road.
        light_leg = firsts[4] + 2
        base = self.at(light_leg, self.length(light_leg) / 2, 12, 0)
        s.obj(d, "Lighthouse", position=[base[0], 3, base[2]], scale=[2.4, 18, 2.4], components=mesh("tower"))
        s.obj(d, "Beacon", position=[base[0], 12.6, base[2]], scale=[1, 1, 3.5], components=mesh("lantern"))
        s.obj(d, "BeaconGoal", position=[base[0], 12.6, base[2]], rotation=[0, 135, 20])
        s.obj(d, "BeaconDriver", components=[{"type": "rotateobj", "targetObject": "/Scenery/Beacon",
                                                "targetRotation": "/Scenery/BeaconGoal", "speed": 0.02}])
        # A boulder waits on a sea stack by the second open stretch and drops when the head passes.
        drop_leg = firsts[4] + 5
        s.obj(d, "Boulder", primitive="cube", material="rock", position=self.at(drop_leg, 4, -8, 7), scale=[2.2, 2.2, 2.2])
        # A sign rises out of the sea ahead of the start.
        s.obj(d, "Sign", position=self.at(0, 40, 9, -14), scale=[6, 1.2, 0.3], components=mesh("lantern"))
        s.obj(d, "SignDriver", components=[{"type": "scrollbar", "scroll": "/Scenery/Sign", "speed": 0.6}])

    def zones(self, d):
        firsts = self.section_legs()
        hall = firsts[2]
        drop_leg = firsts[4] + 5
        def zone(name, leg, along, component):
            mid, scale = self.box(leg, along - 0.5, along + 0.5, 0, 2 * HALF, 1, 2)
            self.scene.obj(d, name, position=mid, components=[{"type": "BoxCollider", "isTrigger": True, "size": scale},
                                                              component])
        zone("LightsOn", hall, 1.5, {"type": "setactive", "On": "/Scenery/HallLights", "Off": "/Scenery/Curtain"})
        zone("OpenGate", hall - 1, 1.0, {"type": "moveobj", "animobj": "/Scenery/Gate", "animname": "lift"})
        zone("DropBoulder", drop_leg, 1.0, {"type": "addrigibody", "TargetObject": "/Scenery/Boulder"})

    def write(self, content):
        s = self.scene
        s.text(HEADER)
        s.obj(0, "Templates", active=False, children=lambda d: [
            s.obj(d, "TailPiece", components=mesh("tail")),
            s.obj(d, "SkyLantern", scale=[0.7, 0.9, 0.7], components=mesh("skylantern"))])
        s.obj(0, "Main Camera", tag="MainCamera", position=[-9, 12, -9], rotation=[42.1, 45, 0],
              components=[{"type": "Camera", "backgroundColor": SKY, "farClipPlane": 300},
                          {"type": "AudioSource", "clip": "crash", "enabled": False, "playOnAwake": False}])
        s.obj(0, "Sun", rotation=[55, -35, 0], components=[{"type": "Light", "intensity": 1.1}])
        s.obj(0, "Song", components=[{"type": "AudioSource", "clip": "song", "playOnAwake": False}])
        # The sea is the kill volume: a head that runs off an open road falls onto it and stops.
        s.obj(0, "Sea", tag="air", primitive="cube", material="sea", position=[400, -6, 400], scale=[1400, 1, 1400])
        s.obj(0, "Road", children=self.tiles)
        s.obj(0, "Walls", children=self.walls)
        s.obj(0, "Gems", children=self.gems)
        s.obj(0, "Finish", children=self.finish_line)
        s.obj(0, "Scenery", children=self.scenery)
        s.obj(0, "Zones", children=self.zones)
        s.text(HEAD)
        panels(s, BUILD_INDEX, "ROAD", "Space or click: start, then turn at every corner",
               "/Head", "The corners fall on the beat.  R restarts at any time.",
               ("The line broke", "Walls and the open sea end the run"),
               ("Road complete", "You reached the end of the road"), "/Song", crown_tag="crown")
        s.write(os.path.join(content, "scenes", "road.yaml"))
        with open(os.path.join(content, "scripts", "road-finish.txt"), "w") as out:
            out.write("# Plays the road level to its finish (written by tools/linecourses/road.py): the\n"
                      "# starting press, then a turn on the beat of every corner.\n")
            out.write("%d key Space\n" % START_FRAME)
            for n, frame in enumerate(self.taps):
                out.write("%d %s\n" % (frame, "pointer" if n % 2 else "key Space"))


SKY = [0.1, 0.12, 0.24, 1]
HEADER = """# The road level ("main"), written by tools/linecourses/road.py: run it again after changing
# the course there. A head runs a road laid on the beat of its song (120 BPM, a corner on every
# beat it turns), swapping between +z and +x on each tap and laying its tail. Walled stretches
# (red "wall": the head bursts; glass "air": it stops) alternate with open causeway over the sea,
# which is the kill volume under the course. Diamonds and crowns spin on the road and are taken as
# the head passes; each tap lets a lantern rise from the sea; the finish arch pulls the camera
# back and shows the finish panel.
# Play: linerunner play --scene main; replay: linerunner run --project content --scene main \\
#   --input content/scripts/road-finish.txt --frames 5900
name: main
settings:
  fog: {enabled: true, density: 0.011, color: [0.1, 0.12, 0.24, 1]}
  ambient: [0.38, 0.36, 0.46, 1]
assets:
  materials:
    road: {color: [0.86, 0.86, 0.92, 1]}
    wall: {color: [0.92, 0.3, 0.35, 1]}
    air: {color: [0.6, 0.85, 1, 0.35]}
    tail: {color: [1, 0.8, 0.2, 1], emission: 0.5}
    head: {color: [1, 1, 0.85, 1], emission: 1}
    skylantern: {color: [1, 0.6, 0.25, 1], emission: 0.9}
    dia: {color: [0.3, 0.9, 1, 1], emission: 0.6}
    crown: {color: [1, 0.85, 0.1, 1], emission: 0.7}
    deco: {color: [0.42, 0.3, 0.8, 1]}
    sea: {color: [0.05, 0.08, 0.2, 1]}
    finish: {color: [0.2, 1, 0.4, 1], emission: 0.5}
    check: {color: [0.08, 0.08, 0.1, 1]}
    prop: {color: [0.7, 0.7, 0.75, 1]}
    post: {color: [0.3, 0.28, 0.35, 1]}
    rock: {color: [0.25, 0.24, 0.3, 1]}
    tower: {color: [0.92, 0.92, 0.95, 1]}
    lantern: {color: [1, 0.95, 0.6, 1], emission: 1}
    glasslamp: {color: [0.6, 0.9, 1, 1], emission: 1}
  clips:
    song: {file: ../songs/road.ogg}
    hum: {file: ../songs/road-hum.ogg}
    crash: {file: ../songs/crash.ogg, effect: true}
objects:"""
HEAD = """- name: Head
  tag: Player
  position: [0, 0.5, 0]
  components:
    - {type: MeshRenderer, material: head}
    - {type: BoxCollider}
    - {type: Rigidbody, freezeRotation: true}
    - {type: AudioSource, clip: hum, loop: true, volume: 0.4, enabled: false}
    - type: line
      dline: /Head
      tail: /Templates/TailPiece
      mcamera: /Main Camera
      decorates: /Templates/SkyLantern
      dieeff: /Head/Burst
      songplayer: /Song
      cameraspeed: 0.08
  children:
    - name: Burst
      active: false
      children:
        - {name: Shard1, position: [0.8, 0.6, 0.2], rotation: [30, 10, 0], scale: [0.4, 0.4, 0.4], components: [{type: MeshRenderer, material: head}]}
        - {name: Shard2, position: [-0.6, 0.9, -0.5], rotation: [10, 40, 20], scale: [0.3, 0.3, 0.3], components: [{type: MeshRenderer, material: head}]}
        - {name: Shard3, position: [0.1, 1.3, 0.7], rotation: [50, 0, 30], scale: [0.35, 0.35, 0.35], components: [{type: MeshRenderer, material: head}]}"""


if __name__ == "__main__":
    content = content_dir(__file__, 2)
    Road().write(content)
