#!/usr/bin/env python3
"""Lays the flag level to its song and writes the scene and its committed playthrough.

    python3 tools/linecourses/flag.py [CONTENT_DIR]   (default: content next to tools/)

writes CONTENT_DIR/scenes/flag.yaml and CONTENT_DIR/scripts/flag-finish.txt. Standard library
only; the same run gives the same bytes.

The flag line moves 0.25 units a frame (15 units a second at 60 frames a second) along +z or +x,
and a tap picks one of the two from the parity of the physics steps counted so far: to a person,
each tap is a toss of a coin. So the course is a staircase of wide legs, each running along one
of the two headings: on a leg the line runs straight for as long as nobody taps, and at a corner
(on a beat of the song, 132 BPM) the player taps until the heading changes. A leg is 32 units
across and every corner a square of that size, so a tap that gave the old heading leaves more
than a second to tap again. Flags mark the edges every two beats; the sea under the course
("obstacle") is the kill volume.

The playthrough walks the line frame by frame as the game moves it and taps at each corner on a
frame whose step count gives the new heading.
"""
import os

from common import FPS, Scene, content_dir, finish_zone, mesh, panels, physics_steps

SPEED = 0.25
BPM = 132
FRAMES_PER_BEAT = FPS * 60 / BPM         # 27.27 frames
UNITS_PER_BEAT = SPEED * FRAMES_PER_BEAT  # 6.82 units
START_FRAME = 60
BUILD_INDEX = 10
HALF = 16                                # legs and corners are 32 units across

# Legs in beats, section by section (sections of 32 beats, 14.5 s): long legs first, then a
# corner on every fourth beat, with the odd long leg to breathe. The first leg runs along +z
# (the line faces 0 degrees until a tap says otherwise), then +x, and so on.
SECTIONS = [
    [8, 8, 8, 8],
    [6, 6, 4, 6, 6, 4],
    [8, 4, 4, 8, 4, 4],
    [4, 4, 4, 4, 4, 4, 4, 4],
    [6, 4, 4, 6, 4, 4, 4],
    [4, 4, 4, 4, 6, 4, 4, 8],
]
FINISH_BEAT = 198                        # 90 s; the last leg runs on to the end of the song
RUNWAY_BEATS = 8


class Course:
    def __init__(self):
        self.legs = [b for section in SECTIONS for b in section]
        assert sum(self.legs) == FINISH_BEAT, sum(self.legs)
        self.legs[-1] += RUNWAY_BEATS
        self.scene = Scene()
        self.corners, self.taps, self.finish = self.walk()

    def walk(self):
        """The line frame by frame: its corners (x, z) and the playthrough's tap frames."""
        last = int(START_FRAME + (FINISH_BEAT + RUNWAY_BEATS) * FRAMES_PER_BEAT)
        steps = physics_steps(last + 1)
        turn_at, beat = [], 0
        for b in self.legs[:-1]:
            beat += b
            turn_at.append(round(START_FRAME + beat * FRAMES_PER_BEAT))
        loop, flag, facing_x = 0, False, False
        x = z = 0.0
        corners, taps, finish = [(0.0, 0.0)], [START_FRAME], None
        want_x = False           # the heading of the leg the line is on
        for f in range(1, last + 1):
            for _ in range(steps[f]):
                facing_x = flag
                loop += 1
            tap = f == START_FRAME
            if turn_at and f >= turn_at[0] and (loop % 2 == 1) != want_x:
                want_x = not want_x      # a frame whose parity gives the next leg's heading
                turn_at.pop(0)
                tap = True
                taps.append(f)
            if f >= START_FRAME:
                if facing_x != (len(corners) % 2 == 0):  # leg n runs along x when n is odd
                    corners.append((x, z))
                if facing_x:
                    x += SPEED
                else:
                    z += SPEED
                if tap:
                    flag = loop % 2 == 1
            if finish is None and f >= START_FRAME + FINISH_BEAT * FRAMES_PER_BEAT:
                finish = (x, z)
        assert not turn_at
        corners.append((x, z))
        return corners, taps, finish

    def leg_box(self, i, a, b, side, width, y, height):
        """A box along leg i from `a` to `b` units past its start corner, centred `side` units to
        its left (left of +z is -x, left of +x is +z)."""
        (cx, cz) = self.corners[i]
        along_x = i % 2 == 1
        mid = (a + b) / 2
        if along_x:
            return [cx + mid, y, cz + side], [abs(b - a), height, width]
        return [cx - side, y, cz + mid], [width, height, abs(b - a)]

    def length(self, i):
        (ax, az), (bx, bz) = self.corners[i], self.corners[i + 1]
        return abs(bx - ax) + abs(bz - az)

    def slabs(self, dd):
        for i in range(len(self.corners) - 1):
            p, sc = self.leg_box(i, -HALF, self.length(i) + HALF, 0, 2 * HALF, -0.5, 1)
            self.scene.obj(dd, "Leg%d" % i, primitive="cube", material="ice", position=p, scale=sc)
        # Corner squares in a deeper blue: tap once the line is in one.
        for k, (x, z) in enumerate(self.corners[1:-1], start=1):
            self.scene.obj(dd, "Corner%d" % k, position=[x, 0.005, z], scale=[2 * HALF, 0.01, 2 * HALF],
                           components=mesh("corner"))

    def edge_flags(self, dd):
        step = 2 * UNITS_PER_BEAT
        for i in range(len(self.corners) - 1):
            k, along = 0, step / 2
            while along < self.length(i) - HALF:
                for side in (1, -1):
                    tag = "%d-%d%s" % (i, k, "L" if side > 0 else "R")
                    p, sc = self.leg_box(i, along - 0.15, along + 0.15, side * (HALF + 0.8), 0.3, 1.6, 3.2)
                    self.scene.obj(dd, "Pole" + tag, position=p, scale=sc, components=mesh("pole"))
                    p, sc = self.leg_box(i, along + 0.15, along + 1.65, side * (HALF + 0.8), 0.06, 2.6, 1)
                    self.scene.obj(dd, "Cloth" + tag, position=p, scale=sc,
                                   components=mesh("red" if (i + k) % 2 == 0 else "white"))
                k += 1
                along += step

    def finish_line(self, dd):
        i = len(self.corners) - 2
        (cx, cz) = self.corners[i]
        along = abs(self.finish[0] - cx) + abs(self.finish[1] - cz)
        for k in range(2 * HALF):
            for row in range(2):
                p, sc = self.leg_box(i, along + row, along + row + 1, -HALF + 0.5 + k, 1, 0.005, 0.01)
                self.scene.obj(dd, "Check%d-%d" % (row, k), position=p, scale=sc,
                               components=mesh("check" if (k + row) % 2 == 0 else "ice"))
        for side in (1, -1):
            p, sc = self.leg_box(i, along - 0.4, along + 0.4, side * (HALF + 0.8), 0.8, 3, 6)
            self.scene.obj(dd, "Post%s" % ("L" if side > 0 else "R"), position=p, scale=sc, components=mesh("finish"))
        p, sc = self.leg_box(i, along - 0.4, along + 0.4, 0, 2 * HALF + 2.4, 6.2, 1)
        self.scene.obj(dd, "Banner", position=p, scale=sc, components=mesh("finish"))
        p, sc = self.leg_box(i, along, along + 1, 0, 2 * HALF, 1.5, 3)
        finish_zone(self.scene, dd, "FinishZone", p, sc)

    def section_leg(self, n):
        return sum(len(s) for s in SECTIONS[:n])

    def props(self, dd):
        s = self.scene
        hall = self.section_leg(2)          # the break: lamps come on along its legs
        def lamps(d3):
            for k in range(4):
                i = hall + k
                p, sc = self.leg_box(i, self.length(i) / 2, self.length(i) / 2 + 0.6, (HALF + 3) * (1 if k % 2 else -1),
                                     0.6, 2, 4)
                s.obj(d3, "Lamp%d" % k, position=p, scale=sc, components=mesh("lamp"))
        s.obj(dd, "Lamps", active=False, children=lamps)
        p, sc = self.leg_box(hall, 8, 11, -(HALF + 5), 3, 2, 4)
        s.obj(dd, "Shade", position=p, scale=sc, components=mesh("rock"))
        p, sc = self.leg_box(hall, 0, 1, 0, 2 * HALF, 1, 2)
        s.obj(dd, "LampSwitch", position=p, components=[{"type": "BoxCollider", "isTrigger": True, "size": sc},
                                                        {"type": "setactive", "On": "/Props/Lamps", "Off": "/Props/Shade"}])
        # An arch over the quick legs lifts as the line comes.
        arch = self.section_leg(3) + 1
        low, sc = self.leg_box(arch, 12, 13, 0, 2 * HALF + 2, 4.5, 1)
        high = [low[0], 11, low[2]]
        s.obj(dd, "Gate", position=low, scale=sc,
              components=mesh("pole") + [{"type": "Animator", "states": ['"lift position 0=%s 1.5=%s"' % (
                  ",".join("%g" % round(v, 3) for v in low), ",".join("%g" % round(v, 3) for v in high))]}])
        p, sc = self.leg_box(arch, 0, 1, 0, 2 * HALF, 1, 2)
        s.obj(dd, "GateSwitch", position=p, components=[{"type": "BoxCollider", "isTrigger": True, "size": sc},
                                                        {"type": "moveobj", "animobj": "/Props/Gate", "animname": "lift"}])
        p, _ = self.leg_box(0, 40, 41, -(HALF + 10), 1, -9, 1)
        s.obj(dd, "Sign", position=p, rotation=[0, 45, 0], scale=[8, 1.5, 0.3], components=mesh("lamp"))
        s.obj(dd, "SignScroll", components=[{"type": "scrollbar", "scroll": "/Props/Sign", "speed": 0.4}])
        # Icebergs off the course on both sides.
        for k, i in enumerate(range(0, len(self.corners) - 1, 2)):
            side = (1 if k % 2 == 0 else -1) * (HALF + 16 + (k * 7) % 11)
            h = 4 + (k * 5) % 9
            p, _ = self.leg_box(i, self.length(i) / 2, self.length(i) / 2 + 1, side, 1, h / 2 - 4, 1)
            s.obj(dd, "Berg%d" % k, position=p, rotation=[0, (k * 37) % 90, 0], scale=[5 + k % 4, h, 4 + (k + 2) % 5],
                  components=mesh("berg"))

    def write(self, content):
        s = self.scene
        s.text(HEADER)
        s.obj(0, "Main Camera", tag="MainCamera", position=[-12, 20.5, -12], rotation=[50, 45, 0],
              components=[{"type": "Camera", "backgroundColor": SKY, "farClipPlane": 320},
                          {"type": "NewCameraController", "Target": "/Actor", "Distance": [-12, 20, -12],
                           "Smoothing": 4, "RotationSmoothing": 4}])
        s.obj(0, "Sun", rotation=[60, 30, 0], components=[{"type": "Light", "intensity": 1.05}])
        s.obj(0, "Music", active=False, components=[{"type": "AudioSource", "clip": "song"}])
        # The sea is the kill volume: a line that leaves the band falls onto it and bursts.
        s.obj(0, "Sea", tag="obstacle", primitive="cube", material="sea", position=[350, -4, 350], scale=[1600, 1, 1600])
        s.obj(0, "Course", children=self.slabs)
        s.obj(0, "Flags", children=self.edge_flags)
        s.obj(0, "Finish", children=self.finish_line)
        s.obj(0, "Props", children=self.props)
        s.text(ACTOR)
        panels(s, BUILD_INDEX, "FLAG", "Click, tap or Space: start, then every press picks a heading",
               "/Actor", "A press may keep the old heading: press again until the line turns.",
               ("The line burst", "The sea ends the run: tap again at once when a tap keeps the old heading"),
               ("Flag complete", "You crossed the ice to the finish"), "/Music")
        s.write(os.path.join(content, "scenes", "flag.yaml"))
        with open(os.path.join(content, "scripts", "flag-finish.txt"), "w") as out:
            out.write("# Plays the flag level to its finish (written by tools/linecourses/flag.py): the\n"
                      "# starting tap, then a tap whenever the line strays, on a frame that gives the\n"
                      "# heading back to its lane.\n")
            for f in self.taps:
                out.write("%d pointer\n" % f)


SKY = [0.06, 0.1, 0.17, 1]
HEADER = """# The flag level, written by tools/linecourses/flag.py: run it again after changing the course
# there. The line runs along its facing and lays a trail of cubes; a tap picks its heading (+z or
# +x) from the parity of the physics steps counted so far, so each tap is a toss of a coin. The
# course is a staircase of legs of ice 32 units across, one heading each, with a corner on a beat
# of the song (132 BPM): tap at a corner, and tap again if the line kept its heading. Flags mark
# the edges every two beats; the sea under the course ("obstacle") is the kill volume. Lamps come
# on in the break, an arch lifts, a sign rises; the finish shows its panel.
# Play: linerunner play --scene flag; replay: linerunner run --project content --scene flag \\
#   --input content/scripts/flag-finish.txt --frames 5760
name: flag
settings:
  fog: {enabled: true, density: 0.012, color: [0.06, 0.1, 0.17, 1]}
  ambient: [0.42, 0.45, 0.52, 1]
assets:
  materials:
    ice: {color: [0.62, 0.74, 0.88, 1]}
    corner: {color: [0.42, 0.58, 0.86, 1]}
    trail: {color: [1, 0.85, 0.2, 1], emission: 0.5}
    actor: {color: [1, 1, 0.85, 1], emission: 1}
    sea: {color: [0.03, 0.07, 0.14, 1]}
    red: {color: [0.95, 0.2, 0.25, 1]}
    white: {color: [0.97, 0.97, 1, 1]}
    pole: {color: [0.3, 0.3, 0.36, 1]}
    rock: {color: [0.3, 0.32, 0.4, 1]}
    berg: {color: [0.7, 0.82, 0.95, 1]}
    lamp: {color: [1, 0.95, 0.6, 1], emission: 1}
    finish: {color: [0.2, 1, 0.4, 1], emission: 0.5}
    check: {color: [0.08, 0.08, 0.1, 1]}
  clips:
    song: {file: ../songs/flag.ogg}
objects:"""
ACTOR = """- name: Actor
  tag: Player
  position: [0, 0.5, 0]
  components:
    - {type: MeshRenderer, material: actor}
    - {type: BoxCollider}
    - {type: Rigidbody, freezeRotation: true}
    - {type: playmovement, Actor: /Actor, speed: 0.25, mat: trail, music: /Music}"""


if __name__ == "__main__":
    content = content_dir(__file__, 2)
    Course().write(content)
