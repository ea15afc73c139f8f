#!/usr/bin/env python3
"""Lays the flag level to its song and writes the scene and its committed playthrough.

    python3 tools/linecourses/flag.py [CONTENT_DIR]   (default: content next to tools/)

writes CONTENT_DIR/scenes/flag.yaml and CONTENT_DIR/scripts/flag-finish.txt. Standard library
only; the same run gives the same bytes.

The flag line moves 0.25 units a frame (15 units a second at 60 frames a second) along +z or +x,
and a tap picks one of the two from the parity of the physics steps counted so far: to the
player, each tap is a toss of a coin. So the course is a wide band running diagonally between
the two headings, and staying on it means tapping again whenever the line drifts towards an
edge. The band is described by u = x + z (how far along, 15 units a second whatever the heading)
and d = x - z (across: +x raises it and +z lowers it by 15 a second); it is |d - c(u)| < D, with
the centre c and the half width D changing section by section with the song (132 BPM, sections
of 32 beats: 14.5 s). Gates narrow it, rocks stand in it, flags mark its edges every two beats.

The playthrough is found by walking the line frame by frame as the game moves it and tapping on
a frame whose step count gives the heading wanted, whenever the line strays from its lane.
"""
import math
import os
import sys

from common import FPS, Scene, finish_zone, mesh, panels, physics_steps

SPEED = 0.25
BPM = 132
BEAT = 60.0 / BPM
START_FRAME = 60
BUILD_INDEX = 10
U_PER_S = SPEED * FPS
SECTION_U = 32 * BEAT * U_PER_S          # 218.2 units of u a section
FINISH_U = 90 * U_PER_S                  # the finish at 90 s of the 94 s song
END_U = FINISH_U + 4 * U_PER_S

# Each section: (slopes of the centre over its quarters, half width D, what stands in it).
SECTIONS = [
    ([0, 0, 0, 0], 14, []),                                   # 0-14.5 s: wide and straight
    ([0.3, 0.3, -0.3, -0.3], 13, []),                         # 14.5-29 s: long bends
    ([0, 0, 0, 0], 12, ["gate", "gate", "gate"]),             # 29-43.6 s: the break, three gates
    ([-0.4, 0.4, -0.4, 0.4], 11, []),                         # 43.6-58 s: quick bends
    ([0, 0.2, 0, -0.2], 10, ["rock", "rock", "gate", "rock"]),  # 58-72.7 s: rocks and a gate
    ([0.3, -0.3, 0.3, -0.3, 0, 0], 11, ["gate"]),            # 72.7-94 s: bends to the finish
]


class Band:
    def __init__(self):
        self.points = [(-14.0, 0.0, 14)]       # (u, c, D) from a start pad behind the line
        self.things = []                        # (kind, u, section index)
        u, c = 0.0, 0.0
        self.points.append((u, c, 14))
        for n, (slopes, half, things) in enumerate(SECTIONS):
            length = SECTION_U if n < len(SECTIONS) - 1 else END_U - u
            quarter = length / len(slopes)
            for m in slopes:
                u += quarter
                c += m * quarter
                self.points.append((u, c, half))
            for k, kind in enumerate(things):
                self.things.append((kind, u - length + length * (k + 1) / (len(things) + 1), n))

    def at(self, u):
        """Centre and half width of the band at u."""
        for (u0, c0, _), (u1, c1, d1) in zip(self.points, self.points[1:]):
            if u <= u1:
                t = (u - u0) / (u1 - u0)
                return c0 + t * (c1 - c0), d1
        return self.points[-1][1], self.points[-1][2]


def world(u, d, y=0.0):
    return [(u + d) / 2, y, (u - d) / 2]


ACROSS_YAW = 135   # an object turned this way has its local z along d (+x, -z)


class Course:
    def __init__(self):
        self.band = Band()
        self.scene = Scene()
        self.taps = self.walk()

    def lane(self, u):
        """Where the playthrough keeps the line: the centre, or beside a rock."""
        c, half = self.band.at(u)
        for kind, tu, _ in self.band.things:
            if kind == "rock" and tu - 25 < u < tu + 4:
                return c - 6
        return c

    def walk(self):
        frames = START_FRAME + int(END_U / SPEED) + 30
        steps = physics_steps(frames)
        loop = 0
        flag = False          # the heading flag: true faces +x
        facing_x = False
        u = d = 0.0
        taps = []
        started = False
        last_tap = -100
        for f in range(1, frames + 1):
            for _ in range(steps[f]):
                facing_x = flag
                loop += 1
            tap = f == START_FRAME
            if started:
                want_x = d < self.lane(u) - 1.5 if not facing_x else not (d > self.lane(u) + 1.5)
                if want_x != facing_x and want_x != flag and f - last_tap >= 4 and (loop % 2 == 1) == want_x:
                    tap = True
            if tap:
                started = True
                taps.append(f)
                last_tap = f
            if started:
                if facing_x:
                    u += SPEED
                    d += SPEED
                else:
                    u += SPEED
                    d -= SPEED
                c, half = self.band.at(u)
                assert abs(d - c) < half - 1, "the playthrough leaves the band at u=%.1f" % u
                if tap:
                    flag = loop % 2 == 1
            if u > END_U - 20:
                break
        return taps

    def slabs(self, dd):
        pts = self.band.points
        for n, ((u0, c0, _), (u1, c1, half)) in enumerate(zip(pts, pts[1:])):
            a, b = world(u0, c0), world(u1, c1)
            dx, dz = b[0] - a[0], b[2] - a[2]
            length = math.hypot(dx, dz)
            m = (c1 - c0) / (u1 - u0)
            width = 2 * half / (math.sqrt(2) * math.sqrt(1 + m * m))
            yaw = math.degrees(math.atan2(dx, dz))
            self.scene.obj(dd, "Slab%d" % n, primitive="cube", material="ice",
                           position=[(a[0] + b[0]) / 2, -0.5, (a[2] + b[2]) / 2], rotation=[0, yaw, 0],
                           scale=[width, 1, length + width * 0.5])

    def edge_flags(self, dd):
        step = 2 * BEAT * U_PER_S
        k = 0
        u = step
        while u < END_U:
            c, half = self.band.at(u)
            for side in (1, -1):
                p = world(u, c + side * (half + 1.2), 1.6)
                self.scene.obj(dd, "Pole%d%s" % (k, "L" if side > 0 else "R"), position=p, scale=[0.25, 3.2, 0.25],
                               components=mesh("pole"))
                q = world(u, c + side * (half + 1.2), 2.6)
                q[0] += 0.55
                q[2] += 0.55
                self.scene.obj(dd, "Cloth%d%s" % (k, "L" if side > 0 else "R"), position=q, rotation=[0, 45, 0],
                               scale=[0.06, 1, 1.5], components=mesh("red" if k % 2 == 0 else "white"))
            k += 1
            u += step

    def obstacles(self, dd):
        for n, (kind, u, section) in enumerate(self.band.things):
            c, half = self.band.at(u)
            if kind == "gate":
                gap = 4.0
                for side in (1, -1):
                    mid_d = c + side * (gap + half + 1) / 2
                    length = (half + 1 - gap) / math.sqrt(2)
                    self.scene.obj(dd, "Gate%d%s" % (n, "L" if side > 0 else "R"), tag="obstacle", primitive="cube",
                                   material="red", position=world(u, mid_d, 0.75), rotation=[0, ACROSS_YAW, 0],
                                   scale=[0.8, 1.5, length])
                for side in (1, -1):
                    self.scene.obj(dd, "GatePole%d%s" % (n, "L" if side > 0 else "R"),
                                   position=world(u, c + side * gap, 2), scale=[0.3, 4, 0.3], components=mesh("white"))
            else:
                self.scene.obj(dd, "Rock%d" % n, tag="obstacle", primitive="cube", material="rock",
                               position=world(u, c + 2, 1), rotation=[0, 20, 0], scale=[3, 2, 3])

    def finish(self, dd):
        c, half = self.band.at(FINISH_U)
        across = 2 * half / math.sqrt(2)
        for k in range(int(across)):
            d = c - half + (k + 0.5) * math.sqrt(2)
            for row in range(2):
                p = world(FINISH_U + row * 1.4, d, 0.005)
                self.scene.obj(dd, "Check%d-%d" % (row, k), position=p, rotation=[0, ACROSS_YAW, 0], scale=[1, 0.01, 1],
                               components=mesh("check" if (k + row) % 2 == 0 else "ice"))
        for side in (1, -1):
            self.scene.obj(dd, "Post%s" % ("L" if side > 0 else "R"), position=world(FINISH_U, c + side * (half + 1), 3),
                           scale=[0.8, 6, 0.8], components=mesh("finish"))
        self.scene.obj(dd, "Banner", position=world(FINISH_U, c, 6.2), rotation=[0, ACROSS_YAW, 0],
                       scale=[0.6, 1, across + 2], components=mesh("finish"))
        finish_zone(self.scene, dd, "FinishZone", world(FINISH_U + 0.5, c, 1.5), [1, 3, across], rotation=[0, ACROSS_YAW, 0])

    def props(self, dd):
        s = self.scene
        lamps_u = 2 * SECTION_U
        def lamps(d3):
            for k in range(6):
                u = lamps_u + 20 + 30 * k
                c, half = self.band.at(u)
                side = 1 if k % 2 == 0 else -1
                s.obj(d3, "Lamp%d" % k, position=world(u, c + side * (half + 3), 2), scale=[0.6, 4, 0.6],
                      components=mesh("lamp"))
        s.obj(dd, "Lamps", active=False, children=lamps)
        c, half = self.band.at(lamps_u + 12)
        s.obj(dd, "Shade", position=world(lamps_u + 12, c - half - 5, 2), scale=[3, 4, 3], components=mesh("rock"))
        c, half = self.band.at(lamps_u)
        s.obj(dd, "LampSwitch", position=world(lamps_u, c, 1), rotation=[0, ACROSS_YAW, 0],
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 2 * half / math.sqrt(2)]},
                          {"type": "setactive", "On": "/Props/Lamps", "Off": "/Props/Shade"}])
        # An arch over the band at the quick bends lifts as the line comes.
        arch_u = 3 * SECTION_U + 30
        c, half = self.band.at(arch_u)
        low, high = world(arch_u, c, 4.5), world(arch_u, c, 11)
        s.obj(dd, "Gate", position=low, rotation=[0, ACROSS_YAW, 0], scale=[1, 1, 2 * half / math.sqrt(2) + 3],
              components=mesh("pole") + [{"type": "Animator", "states": ['"lift position 0=%s 1.5=%s"' % (
                  ",".join("%g" % round(v, 3) for v in low), ",".join("%g" % round(v, 3) for v in high))]}])
        c2, half2 = self.band.at(arch_u - 45)
        s.obj(dd, "GateSwitch", position=world(arch_u - 45, c2, 1), rotation=[0, ACROSS_YAW, 0],
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 2 * half2 / math.sqrt(2)]},
                          {"type": "moveobj", "animobj": "/Props/Gate", "animname": "lift"}])
        s.obj(dd, "Sign", position=world(60, 26, -9), rotation=[0, 45, 0], scale=[8, 1.5, 0.3], components=mesh("lamp"))
        s.obj(dd, "SignScroll", components=[{"type": "scrollbar", "scroll": "/Props/Sign", "speed": 0.4}])
        # Icebergs far off the band on both sides.
        for k in range(24):
            u = 40 + k * (END_U / 24)
            c, half = self.band.at(u)
            side = (1 if k % 2 == 0 else -1) * (half + 14 + (k * 7) % 11)
            h = 4 + (k * 5) % 9
            s.obj(dd, "Berg%d" % k, position=world(u, c + side, h / 2 - 4), rotation=[0, (k * 37) % 90, 0],
                  scale=[5 + k % 4, h, 4 + (k + 2) % 5], components=mesh("berg"))

    def write(self, content):
        s = self.scene
        s.text(HEADER)
        s.obj(0, "Main Camera", tag="MainCamera", position=[-8, 13.5, -8], rotation=[49, 45, 0],
              components=[{"type": "Camera", "backgroundColor": SKY, "farClipPlane": 320},
                          {"type": "NewCameraController", "Target": "/Actor", "Distance": [-8, 13, -8],
                           "Smoothing": 4, "RotationSmoothing": 4}])
        s.obj(0, "Sun", rotation=[60, 30, 0], components=[{"type": "Light", "intensity": 1.05}])
        s.obj(0, "Music", active=False, components=[{"type": "AudioSource", "clip": "song"}])
        # The sea is the kill volume: a line that leaves the band falls onto it and bursts.
        s.obj(0, "Sea", tag="obstacle", primitive="cube", material="sea", position=[500, -4, 0], scale=[1600, 1, 1600])
        s.obj(0, "Band", children=self.slabs)
        s.obj(0, "Flags", children=self.edge_flags)
        s.obj(0, "Obstacles", children=self.obstacles)
        s.obj(0, "Finish", children=self.finish)
        s.obj(0, "Props", children=self.props)
        s.text(ACTOR)
        panels(s, BUILD_INDEX, "FLAG RUN", "Click or tap: start, then every tap picks a heading",
               "/Actor", "Each tap turns the line one way or the other: tap again to swap.  Pointer only.",
               ("The line burst", "Rocks, gates and the sea end the run"),
               ("Flag run complete", "You crossed the ice to the finish"))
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
# course is a wide band of ice running between the two headings, marked by flags every two
# beats of its song (132 BPM); tapping again whenever the line drifts to an edge keeps it on.
# Gates and rocks ("obstacle") narrow the way; the sea under the band ("obstacle") is the kill
# volume. Lamps come on in the break, an arch lifts, a sign rises; the finish shows its panel.
# Play: linerunner play --scene flag; replay: linerunner run --project content --scene flag \\
#   --input content/scripts/flag-finish.txt --frames 5760
name: flag
settings:
  fog: {enabled: true, density: 0.012, color: [0.06, 0.1, 0.17, 1]}
  ambient: [0.42, 0.45, 0.52, 1]
assets:
  materials:
    ice: {color: [0.74, 0.84, 0.95, 1]}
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
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    Course().write(content)
