#!/usr/bin/env python3
"""Lays the demo level to its song and writes the scene and its two committed playthroughs.

    python3 tools/democourse.py [CONTENT_DIR]      (default: content next to this file's folder)

writes CONTENT_DIR/scenes/demo.yaml, CONTENT_DIR/scripts/demo-finish.txt and
CONTENT_DIR/scripts/demo-crown-restart.txt. Standard library only; the same run gives the same
bytes.

The course is planned in beats of the song (120 BPM: a beat every 0.5 s, 30 frames at the
runner's 60 frames a second). The line is walked frame by frame exactly as it moves in the game:
it starts on the start frame, moves speed / 60 units every frame from then on, and a turn pressed
on frame T takes effect from frame T + 1, so the corner is where the line stands at the end of
frame T. Speed zones change the speed from the first frame on which the line overlaps them. Floors,
walls, zones and scenery are then placed around that walked path, and the turn frames go into
the input scripts.
"""
import math
import os

from linecourses.common import (DEVICE_OVERLAY, BlockScene, autoplay_canvas, content_dir, fmt, guide_line,
                                has_physics_step, kill_slab, level_options, vec, write_files)

FPS = 60
FRAMES_PER_BEAT = 30
START_FRAME = 60          # the first Space press: one second on the starter panel
LINE_Y = 1.0              # the line's centre; floors are 1 thick with their top at 0.5
HALF_WIDTH = 1.5          # floors are 3 wide
END_BEAT = 192            # the finish, at 96 s of the 98 s song
SONG_SECONDS = 98
GO_ON_SECONDS = 4         # from the finish to the results screen
LEVEL_ID = 8
SPEED_ZONE_AT = 1.5       # centre of a speed zone, units into its leg
PLAZA_BACK = 3            # the plaza begins this far before the finish
# Autoplay's start: the animator's time on frame 59's late step, so that the line sets off on
# frame 60, as the first press sets it off.
AUTOPLAY_START = 0.96

# The course, in sections of the song (docs/songs.md): each leg is its length in beats and what
# lies on it, by the name of a `thing_...` method of Course below: scenery (grow, rise, deadly,
# tower), obstacles (jump, gate), crowns, the finish, and zones placed after the leg's start.
SECTIONS = [
    # 0-16 s: count-in, then kick and bass. Long, plain legs to learn the beat.
    {"speed": 12, "legs": [(4, []), (4, ["grow"]), (2, []), (2, ["rise"]), (4, ["jump"]),
                           (2, []), (2, ["grow"]), (4, ["crown", "grow", "deadly", "tower-late"]), (2, []),
                           (2, ["cam-near"]), (2, ["gate"]), (2, ["deadly"])]},
    # 16-32 s: everything plays. Quick turns, new colours.
    {"speed": 12, "legs": [(2, ["paint", "sky-dusk"]), (1, []), (1, []), (2, ["deadly"]), (1, []),
                           (1, []), (2, ["grow"]), (2, ["tower"]), (1, []), (1, []), (2, ["rise"]),
                           (4, ["grow"]), (1, []), (1, []), (2, ["deadly"]), (1, []), (1, []),
                           (2, ["gate"]), (2, ["grow"]), (2, [])]},
    # 32-48 s: the break without the kick. Slower, fog rolls in, long legs.
    {"speed": 10, "legs": [(4, ["fog-in", "cam-far", "hide-halo"]), (2, []), (2, ["grow"]),
                           (4, ["deadly"]), (2, []), (2, ["rise"]), (4, ["crown"]), (2, []),
                           (2, ["tower"]), (4, ["grow"]), (4, ["deadly"])]},
    # 48-64 s: everything again, faster: the night.
    {"speed": 14, "legs": [(2, ["fog-out", "sky-night", "redwalls", "cam-mid", "show-banner"]),
                           (1, []), (1, []), (2, ["deadly"]), (2, []), (1, []), (1, []), (2, ["gate"]),
                           (2, ["rise"]), (2, []), (1, []), (1, []), (2, ["grow"]), (2, ["deadly"]),
                           (2, []), (2, ["grow"]), (2, []), (2, ["deadly"]), (1, []), (1, [])]},
    # 64-80 s: the song starts over with its count-in: a breather at dawn, then the third crown
    # and a second jump.
    {"speed": 12, "legs": [(4, ["sky-dawn", "fog-dawn", "cam-start"]), (4, ["grow"]), (2, []),
                           (2, ["rise"]), (4, ["jump"]), (2, []), (4, ["crown", "deadly"]), (2, ["tower"]),
                           (2, []), (2, ["gate"]), (2, ["grow"]), (2, [])]},
    # 80-96 s: everything for the last time, fastest, quick turns to the finish.
    {"speed": 15, "legs": [(2, ["sky-gold", "cam-near2"]), (1, []), (1, []), (2, ["deadly"]), (1, []), (1, []),
                           (2, ["gate"]), (1, []), (1, []), (2, ["rise"]), (2, ["deadly"]), (1, []), (1, []),
                           (1, []), (1, []), (2, ["grow"]), (2, ["deadly"]), (1, []), (1, []), (2, []),
                           (4, ["finish"])]},
]

CAMERA_START = {"Distance": (-7, 11, -9), "pivotOffset": (0, 0, 0), "Smoothing": 3, "RotationSmoothing": 3}



def heading(leg_index):
    """Leg 0 runs along +z (yaw 0), leg 1 along +x (yaw 90), and so on."""
    return (0.0, 1.0) if leg_index % 2 == 0 else (1.0, 0.0)


class Leg:
    def __init__(self, index, beats, tags, speed):
        self.index = index
        self.beats = beats
        self.tags = tags
        self.speed = speed
        self.dir = heading(index)
        self.start = None      # (x, z) of the corner it starts at
        self.end = None        # (x, z) of the corner it ends at
        self.start_frame = 0   # the frame at whose end the line stands at the start corner
        self.turn_frame = None  # frame of the press that ends it (None for the last leg)
        self.alongs = {}       # frame -> how far along the leg the line stands at its end

    def at(self, along, side=0.0):
        """A point `along` units from the leg's start and `side` units to its right."""
        dx, dz = self.dir
        return (self.start[0] + dx * along + dz * side, self.start[1] + dz * along - dx * side)

    def length(self):
        return abs(self.end[0] - self.start[0]) + abs(self.end[1] - self.start[1])


def plan_legs():
    legs = []
    beat = 0
    for section in SECTIONS:
        for beats, tags in section["legs"]:
            legs.append(Leg(len(legs), beats, tags, section["speed"]))
            beat += beats
    assert beat == END_BEAT, "the course lasts %d beats, not %d" % (beat, END_BEAT)
    return legs


def walk(legs):
    """Walks the line frame by frame and fixes the corners and turn frames of every leg.

    `alongs[f]` is how far along its leg the line stands at the end of frame f. A leg whose
    speed differs from the one before has a speed zone just after its start corner; the line
    takes the new speed from the first frame on which it overlaps the zone.
    """
    x, z = 0.0, 0.0
    speed = legs[0].speed
    frame = START_FRAME - 1
    beat = 0
    for leg in legs:
        leg.start = (x, z)
        leg.start_frame = frame
        beat += leg.beats
        last = START_FRAME + beat * FRAMES_PER_BEAT - 1
        along = 0.0
        leg.alongs = {frame: 0.0}
        while frame < last:
            frame += 1
            if speed != leg.speed and along + 0.5 > SPEED_ZONE_AT - 0.5:
                speed = leg.speed
            along += speed / FPS
            leg.alongs[frame] = along
        dx, dz = leg.dir
        x += dx * along
        z += dz * along
        leg.end = (x, z)
        leg.turn_frame = last if leg is not legs[-1] else None
    return legs


def zone_scale(leg):
    """A zone spans the floor across the leg and is 1 deep along it."""
    return (3, 3, 1) if leg.dir == (0.0, 1.0) else (1, 3, 3)


def point3(p, y=LINE_Y):
    return (p[0], y, p[1])


class Course:
    def __init__(self, legs):
        self.legs = legs
        self.crowns = []     # (leg, trigger frame, spawn point)
        self.scene = BlockScene()
        self.counter = {}
        self.slots = {}

    def name(self, word, leg):
        """Objects are named by what they are and the leg they lie on: Spike12-2 is the second
        deadly cube of leg 12 (legs count from 0)."""
        key = (word, leg.index)
        self.counter[key] = self.counter.get(key, 0) + 1
        return "%s%d-%d" % (word, leg.index, self.counter[key])

    # Floors: a leg's floor holds the square of the corner it ends at (to 1.5 past it), and the
    # next leg's floor begins where that square ends, so floors meet without overlapping (an
    # overlap flickers) and the line is over a floor wherever it turns. The last leg's floor ends
    # where the plaza begins.
    def floors(self, depth):
        for leg in self.legs:
            start = -HALF_WIDTH if leg.index == 0 else HALF_WIDTH
            if "finish" in leg.tags:
                spans = [(start, leg.length() - PLAZA_BACK)]
            elif "jump" in leg.tags:
                spans = [(start, 6.0), (14.0, leg.length() + HALF_WIDTH)]
            else:
                spans = [(start, leg.length() + HALF_WIDTH)]
            for a, b in spans:
                mid = leg.at((a + b) / 2)
                size = b - a
                scale = (3, 1, size) if leg.dir == (0.0, 1.0) else (size, 1, 3)
                self.scene.obj(depth, self.name("Floor", leg), point3(mid, 0), scale=scale, tag="Floor",
                               primitive=True, material="floor")

    # A wall past every corner: a missed turn runs into it.
    def walls(self, depth):
        for leg in self.legs[:-1]:
            p = leg.at(leg.length() + 2.0)
            scale = (3, 2, 1) if leg.dir == (0.0, 1.0) else (1, 2, 3)
            self.scene.obj(depth, self.name("Wall", leg), point3(p, 1.5), scale=scale, tag="Obstacle",
                           primitive=True, material="wall")

    def zone(self, depth, leg, name, component, along=None):
        """A trigger volume across the floor with a mesh for editing: the session hides the
        meshes of `Trig` zones, `Autohideobj` those of the others."""
        if along is None:
            along = self.slot(leg)
        hide = [] if component.startswith("{type: Trig,") else ["{type: Autohideobj}"]
        self.scene.obj(depth, name, point3(leg.at(along)), scale=zone_scale(leg),
                       components=["{type: BoxCollider, isTrigger: true}",
                                   "{type: MeshRenderer, material: zone}", component] + hide)

    def trigger_frame(self, leg, near_face):
        """The first frame on which the line overlaps a volume whose near face lies `near_face`
        units along the leg (the physics step of a frame sees the line where the previous frame
        left it), and how far along the line stood then."""
        frame = leg.start_frame
        while leg.alongs[frame] + 0.5 <= near_face:
            frame += 1
        return frame + 1, leg.alongs[frame]

    def autoplay_markers(self, depth):
        """An invisible autoplay marker past every corner: `autoline` turns the line through its
        `TurnBlock` in the physics step of the frame after the turn's press, so from that frame
        on the line runs the next leg from where the press would have turned it."""
        for leg in self.legs:
            if leg.turn_frame is None:
                continue
            press = leg.turn_frame
            assert has_physics_step(press + 1), "no physics step after the press on leg %d" % leg.index
            move = leg.alongs[press] - leg.alongs[press - 1]
            near = leg.alongs[press] + 0.5 - move / 2
            assert self.trigger_frame(leg, near)[0] == press + 1
            self.scene.obj(depth, "Turn%d" % leg.index, point3(leg.at(near + 0.5)), scale=zone_scale(leg),
                           components=["{type: BoxCollider, isTrigger: true}",
                                       "{type: MeshRenderer, material: zone}", "{type: autoline}"])

    def guide(self):
        """The guide line along the walked path, with a gap over each jump and a square at every
        corner."""
        legs = [(leg.start, leg.end, [(6.0, 14.0)] if "jump" in leg.tags else [], leg.turn_frame is not None)
                for leg in self.legs]
        guide_line(self.scene, legs, LINE_Y - 0.5, 0.4, 1.0)

    def slot(self, leg):
        """Zones of one leg lie one behind the other, from 2 units past its start corner."""
        n = self.slots.get(leg.index, 0)
        self.slots[leg.index] = n + 1
        return 2.0 + 1.2 * n

    def leg_things(self, depth):
        for leg in self.legs:
            for tag in leg.tags:
                getattr(self, "thing_" + tag.replace("-", "_"))(depth, leg)

    # Scenery --------------------------------------------------------------------------------

    def thing_grow(self, depth, leg):
        """Blocks beside the floor that grow from nothing as the line comes near."""
        n = max(2, leg.beats)
        for i in range(n):
            along = leg.length() * (i + 1) / (n + 1)
            side = 5.0 if i % 2 == 0 else -5.0
            height = 2 + (i * 7 + leg.index) % 4
            self.scene.obj(depth, self.name("Grow", leg), point3(leg.at(along, side), 0.5 + height / 2),
                           scale=(1.5, height, 1.5), tag="Deco",
                           components=["{type: MeshRenderer, material: deco}",
                                       "{type: AnimationByDistance, distFromPlayer: 8, speed: 4}"])

    def thing_rise(self, depth, leg):
        """A pillar that rises from below and a turned block that drops from the sky, well clear
        of the floor. The block gives its cube its own start placement, and no tag, so it is
        harmless."""
        p = point3(leg.at(leg.length() / 3, 4.5), 1.5)
        self.scene.obj(depth, self.name("Rise", leg), p, scale=(1, 3, 1), tag="Deco",
                       components=["{type: MeshRenderer, material: deco}",
                                   "{type: AppearUpCubeObject, distFromPlayer: 12, speed: 6}"])
        p = point3(leg.at(leg.length() * 2 / 3, -5.0), 1.1)
        self.scene.obj(depth, self.name("Drop", leg), p, components=[
            "{type: MeshRenderer, material: deco}",
            "{type: AppearUpCubeObject, thePositionRotationAndScaleSameWithThisObject: false, CubePosition: %s, "
            "CubeRotation: [0, 45, 0], CubeScale: [1.2, 1.2, 1.2], CubeOffset: [0, 25, 0], tagTo: \"\", "
            "distFromPlayer: 16, speed: 4}" % vec(p)])

    def thing_deadly(self, depth, leg):
        """Cubes that rise at the floor's edge (1.5 from the line's side) and kill on touch."""
        count = max(2, leg.beats)
        for i in range(count):
            along = 3.0 + (leg.length() - 6.0) * i / (count - 1)
            side = 2.5 if i % 2 == 0 else -2.5
            self.scene.obj(depth, self.name("Spike", leg), point3(leg.at(along, side)), tag="Obstacle",
                           components=["{type: MeshRenderer, material: danger}",
                                       "{type: AppearUpCubeObject, distFromPlayer: 9, speed: 7}"])

    def thing_jump(self, depth, leg):
        """A jump zone 2 units in, a gap from 6 to 14 and spikes low in the gap."""
        self.zone(depth, leg, self.name("JumpZone", leg), "{type: Trig, TriggerTypes: Jump, HighJump: 300}")
        for along in (9.0, 11.0):
            self.scene.obj(depth, self.name("GapSpike", leg), point3(leg.at(along), 0), scale=(1, 1, 1),
                           tag="Obstacle", primitive=True, material="danger")

    def thing_crown(self, depth, leg):
        """A crown in the middle of the leg. Its spawn point is where the line stood when the
        crown's trigger fired, so a run resumed there is in step with the song's recorded time;
        its `TargetTurn` makes the resume press take the leg's heading."""
        index = len(self.crowns) + 1
        along = round(leg.length() / 2)
        frame, line_at = self.trigger_frame(leg, along - 0.5)
        spawn = leg.at(line_at)
        name = "Crown%d" % index

        def children(d):
            self.scene.obj(d, "Crown", (0, 0.6, 0), scale=(0.6, 0.6, 0.6), rotation=(0, 45, 0),
                           components=["{type: MeshRenderer, material: crown}"])

        self.scene.obj(depth, name, point3(leg.at(along)), scale=(1, 1, 1),
                       components=["{type: BoxCollider, isTrigger: true, size: %s}" % vec(zone_scale(leg)),
                                   "{type: Checkpoint, TargetTurn: %d, CrownObject: /Course/%s/Crown, "
                                   "SpawnPoint: /Course/Spawn%d}" % (leg.index + 1, name, index)],
                       children=children)
        self.scene.obj(depth, "Spawn%d" % index, point3(spawn), scale=(0.3, 0.3, 0.3),
                       components=["{type: MeshRenderer, material: marker}", "{type: Autohideobj}"])
        self.crowns.append((leg, frame, spawn))

    def thing_gate(self, depth, leg):
        """An obstacle across the floor that a keyed animation lowers out of the way."""
        name = self.name("Gate", leg)
        self.scene.obj(depth, name, point3(leg.at(leg.length() - 3.0), 1.5), scale=zone_scale(leg),
                       tag="Obstacle", primitive=True, material="danger")
        self.zone(depth, leg, name + "Key",
                  "{type: RegularAnimation, Object: /Course/%s, PositionY: -2.5, speed: 8, endTime: 3}" % name)

    def thing_tower(self, depth, leg, key_at=None):
        """A tower beside the course that turns half round, slides and swells when keyed."""
        name = self.name("Tower", leg)
        p = leg.at(leg.length() / 2, 7.0)
        self.scene.obj(depth, name, point3(p, 3), scale=(2, 5, 2), tag="Deco",
                       components=["{type: MeshRenderer, material: deco}"])
        dx, dz = leg.dir
        target = (p[0] + dx * 3, p[1] + dz * 3)
        self.zone(depth, leg, name + "Key",
                  "{type: RegularAnimation, Object: /Course/%s, AnimatePosX: true, PositionX: %s, "
                  "AnimatePosZ: true, PositionZ: %s, PositionY: 4, RotationY: 1, AnimateRotY: true, "
                  "AnimateScale: true, TargetScaleObject: /Templates/TowerScale, speed: 2, endTime: 4}"
                  % (name, fmt(target[0]), fmt(target[1])), along=key_at)

    def thing_tower_late(self, depth, leg):
        """A tower keyed two thirds along its leg (past a crown in the middle of it)."""
        self.thing_tower(depth, leg, key_at=round(leg.length() * 2 / 3))

    # Zones and fades ------------------------------------------------------------------------

    def thing_paint(self, depth, leg):
        self.zone(depth, leg, "PaintFloors",
                  "{type: PlayerColor, OneObject: false, Tags: true, WhatTag: Floor, "
                  "targetColor: [0.25, 0.55, 0.9, 1], lerpSpeed: 2}")
        self.zone(depth, leg, "PaintSun",
                  "{type: PlayerColor, TargetObject: /Scenery/Sun, targetColor: [1, 0.45, 0.2, 1], lerpSpeed: 1}")

    def thing_sky_dusk(self, depth, leg):
        self.zone(depth, leg, "SkyDusk",
                  "{type: Trig, TriggerTypes: CameraBackground, TargetCamera: /Main Camera, "
                  "ColorTo: [0.45, 0.25, 0.45, 1], lerpSpeed: 2, endLerp: 3}")

    def thing_sky_night(self, depth, leg):
        self.zone(depth, leg, "SkyNight",
                  "{type: Trig, TriggerTypes: CameraBackground, TargetCamera: /Main Camera, "
                  "ColorTo: [0.05, 0.05, 0.15, 1], lerpSpeed: 3, endLerp: 2}")

    def thing_sky_dawn(self, depth, leg):
        self.zone(depth, leg, "SkyDawn",
                  "{type: Trig, TriggerTypes: CameraBackground, TargetCamera: /Main Camera, "
                  "ColorTo: [0.85, 0.55, 0.5, 1], lerpSpeed: 1.5, endLerp: 4}")

    def thing_sky_gold(self, depth, leg):
        self.zone(depth, leg, "SkyGold",
                  "{type: Trig, TriggerTypes: CameraBackground, TargetCamera: /Main Camera, "
                  "ColorTo: [0.95, 0.75, 0.35, 1], lerpSpeed: 2, endLerp: 3}")

    def thing_fog_dawn(self, depth, leg):
        self.zone(depth, leg, "FogDawn",
                  "{type: Trig, TriggerTypes: Fog, DensityTo: 0.015, DensitySpeed: 1, "
                  "ColorTo: [0.85, 0.6, 0.55, 1], ColorSpeed: 1, endLerp: 4}")

    def thing_fog_in(self, depth, leg):
        self.zone(depth, leg, "FogIn",
                  "{type: Trig, TriggerTypes: Fog, DensityTo: 0.05, DensitySpeed: 1, "
                  "ColorTo: [0.6, 0.55, 0.7, 1], ColorSpeed: 1, endLerp: 4}")

    def thing_fog_out(self, depth, leg):
        self.zone(depth, leg, "FogOut",
                  "{type: Trig, TriggerTypes: Fog, DensityTo: 0.012, DensitySpeed: 2, "
                  "ColorTo: [0.1, 0.1, 0.2, 1], ColorSpeed: 2, endLerp: 2}")

    def thing_redwalls(self, depth, leg):
        self.zone(depth, leg, "RedWalls",
                  "{type: Trig, TriggerTypes: MeshColor, meshByTag: true, byTag: Obstacle, "
                  "meshColorTo: [0.9, 0.1, 0.15, 1], lerpSpeed: 3, endLerp: 2}")
        self.zone(depth, leg, "DimSun",
                  "{type: Trig, TriggerTypes: MeshColor, renderers: /Scenery/Sun, "
                  "meshColorTo: [0.5, 0.5, 0.9, 1], lerpSpeed: 2, endLerp: 2}")

    def camera_zone(self, depth, leg, name, distance, smoothing):
        self.zone(depth, leg, name,
                  "{type: Trig, TriggerTypes: Camera, TargetCamera: /Main Camera, TargetDistance: %s, "
                  "TargetSmoothing: %s, TargetRotationSmoothing: %s}" % (vec(distance), fmt(smoothing), fmt(smoothing)))

    def thing_cam_near(self, depth, leg):
        self.camera_zone(depth, leg, "CamNear", (-5, 8, -6), 2)

    def thing_cam_far(self, depth, leg):
        self.camera_zone(depth, leg, "CamFar", (-9, 14, -11), 3)

    def thing_cam_mid(self, depth, leg):
        self.camera_zone(depth, leg, "CamMid", (-6, 9, -8), 3)

    def thing_cam_start(self, depth, leg):
        self.camera_zone(depth, leg, "CamStart", CAMERA_START["Distance"], 2)

    def thing_cam_near2(self, depth, leg):
        self.camera_zone(depth, leg, "CamClose", (-5, 9, -7), 3)

    def thing_hide_halo(self, depth, leg):
        self.zone(depth, leg, "HideHalo",
                  "{type: Trig, TriggerTypes: SetActive, TargetObject: /Scenery/Halo, SetTo: false}")

    def thing_show_banner(self, depth, leg):
        self.zone(depth, leg, "ShowBanner",
                  "{type: Trig, TriggerTypes: SetActive, TargetObject: /Scenery/Banner, SetTo: true}")

    def thing_finish(self, depth, leg):
        """The finish trigger at the end of the last leg. Past it the line runs on at 45 degrees
        over a plaza: a zone there shows the finish panel at once, and one `GO_ON_SECONDS` further
        along goes on to the results screen."""
        end = leg.end
        self.scene.obj(depth, "Finish", point3(end), scale=(3, 3, 3), tag="Finish",
                       components=["{type: BoxCollider, isTrigger: true}",
                                   "{type: MeshRenderer, material: finish}"])
        run = leg.speed * GO_ON_SECONDS / math.sqrt(2)  # along x and along z
        size = run + 8
        self.scene.obj(depth, "Plaza", point3((end[0] + size / 2 - PLAZA_BACK, end[1] + size / 2 - PLAZA_BACK), 0),
                       scale=(size, 1, size), tag="Floor", primitive=True, material="floor")
        for name, at, target in (("ShowFinish", 2.0, "/UI/FinishPanel"), ("GoOn", run, "/UI/FinishPanel/GoOn")):
            self.scene.obj(depth, name, point3((end[0] + at, end[1] + at)), rotation=(0, 45, 0), scale=(6, 3, 1),
                           components=["{type: BoxCollider, isTrigger: true}", "{type: MeshRenderer, material: zone}",
                                       "{type: Trig, TriggerTypes: SetActive, TargetObject: %s, SetTo: true}" % target])
        self.scene.obj(depth, "FinishArch", point3((end[0] + 10, end[1] + 10), 4), rotation=(0, 45, 0),
                       scale=(12, 1, 1), components=["{type: MeshRenderer, material: crown}"])

    def kill_floor(self, depth):
        corners = [p for leg in self.legs for p in (leg.start, leg.end)]
        kill_slab(self.scene, depth, corners, 80, -8, "Obstacle")

    def speed_zones(self, depth):
        previous = self.legs[0].speed
        for leg in self.legs:
            if leg.speed != previous:
                self.zone(depth, leg, self.name("SpeedZone", leg),
                          "{type: Trig, TriggerTypes: Speed, TargetSpeed: %s}" % fmt(leg.speed), along=SPEED_ZONE_AT)
                previous = leg.speed


LEVEL_SELECT = 6   # build indices of the front end's screens
RESULTS = 4


def ui(scene):
    """The HUD, the session's panels and the finish panel."""
    s = scene

    def button(d, path, label, offset, bindings=(), goes_to=None):
        """A button at /UI/`path` calling the session or the line, or going to a scene of the
        build (with a `gotoscene` of its own)."""
        place = "anchor: Center, offset: %s, size: [260, 60, 0]" % vec(offset + (0,))
        calls = list(bindings)
        extra = []
        if goes_to is not None:
            calls.append("/UI/%s:gotoscene.goscene" % path)
            extra = ["{type: gotoscene, scene: %d}" % goes_to]
        s.obj(d, path.split("/")[-1], None, components=[
            "{type: Button, %s, onClick: [%s]}" % (place, ", ".join('"%s"' % b for b in calls)),
            "{type: Image, %s, color: [0.15, 0.15, 0.2, 0.9]}" % place] + extra,
              children=lambda dd: s.obj(dd, "Label", None, components=[
                  "{type: Text, anchor: Stretch, text: \"%s\", fontSize: 26}" % label]))

    def text(d, name, words, offset, size=40, width=1000, color=None):
        colour = ", color: %s" % vec(color) if color else ""
        s.obj(d, name, None, components=[
            "{type: Text, anchor: Center, offset: %s, size: [%d, 70, 0], text: \"%s\", fontSize: %d%s}"
            % (vec(offset + (0,)), width, words, size, colour)])

    def record(d, offset):
        """This run against the best, filled in by the session's LevelRecord."""
        s.obj(d, "Record", None, components=[
            "{type: Text, anchor: Center, offset: %s, size: [1000, 34, 0], text: \"\", fontSize: 24, "
            "color: [0.85, 0.88, 0.95, 1]}" % vec(offset + (0,))])

    def canvas_children(d):
        def crowns(dd):
            for i in range(3):
                s.obj(dd, "Crown%d" % (i + 1), None, components=[
                    "{type: RawImage, texture: crown, anchor: TopRight, offset: [%d, 24, 0], size: [56, 56, 0], "
                    "color: grey}" % (-152 + 64 * i)])

        s.obj(d, "Crowns", None, children=crowns)

        def starter(dd):
            # Above and below the line, which waits in the middle of the screen.
            s.obj(dd, "Band", None, components=[
                "{type: RawImage, anchor: Center, offset: [0, -250, 0], size: [1280, 220, 0], color: [0, 0, 0, 0.4]}"])
            text(dd, "Title", "DEMO", (0, -305), 60)
            text(dd, "Hint", "Press Space (or Start) to begin", (0, -240), 32)
            text(dd, "Controls", "then Space or a click turns the line, on the beat. Esc pauses.", (0, -195), 26)
            button(dd, "StarterPanel/Start", "Start", (-140, 250), bindings=["/Line:MainLine.StartGame"])
            button(dd, "StarterPanel/Levels", "Levels", (140, 250), goes_to=LEVEL_SELECT)

        def keys(first, back=None):
            """Arrows, Enter (and Escape, when the session does not own it) on a panel."""
            extra = ", back: /UI/%s" % back if back else ""
            return "{type: KeyboardMenu, first: /UI/%s%s}" % (first, extra)

        s.obj(d, "StarterPanel", None, components=["{type: CanvasGroup}", keys("StarterPanel/Start")],
              children=starter)

        def pause(dd):
            s.obj(dd, "Shade", None, components=["{type: RawImage, anchor: Stretch, color: [0, 0, 0, 0.6]}"])
            text(dd, "Title", "Paused", (0, -140), 56)
            text(dd, "Hint", "Space or Resume goes on; Esc starts over", (0, -80), 26)
            button(dd, "PausePanel/Resume", "Resume", (0, 0), bindings=["/Session:GameEditor.UnPauseGame"])
            button(dd, "PausePanel/Restart", "Restart", (0, 80), bindings=["/Session:GameEditor.RestartGame"])
            button(dd, "PausePanel/Levels", "Levels", (0, 160), goes_to=LEVEL_SELECT)

        # Escape belongs to the session on every panel of the level: it pauses, and starts over.
        s.obj(d, "PausePanel", None, active=False, components=["{type: CanvasGroup}", keys("PausePanel/Resume")],
              children=pause)

        def die(dd):
            s.obj(dd, "Shade", None, components=["{type: RawImage, anchor: Stretch, color: [0.1, 0, 0, 0.7]}"])
            text(dd, "Title", "The line broke", (0, -150), 56)
            s.obj(dd, "Progress", None, components=[
                "{type: Slider, anchor: Center, offset: [-40, -50, 0], size: [600, 24, 0], "
                "fillColor: [0.3, 0.9, 0.4, 1]}"])
            s.obj(dd, "Percent", None, components=[
                "{type: Text, anchor: Center, offset: [330, -50, 0], size: [120, 40, 0], text: \"0%\", "
                "fontSize: 30, alignment: Left}", "{type: PercentageLabel, session: /Session}"])
            record(dd, (0, -5))
            button(dd, "DiePanel/Retry", "Retry", (-140, 50), bindings=["/Session:GameEditor.RestartGame"])
            button(dd, "DiePanel/Levels", "Levels", (140, 50), goes_to=LEVEL_SELECT)

        s.obj(d, "DiePanel", None, components=["{type: CanvasGroup, alpha: 0}", keys("DiePanel/Retry")],
              children=die)

        def offer(dd):
            s.obj(dd, "Shade", None, components=["{type: RawImage, anchor: Stretch, color: [0, 0, 0.1, 0.55]}"])
            text(dd, "Title", "Continue from the last crown?", (0, -100), 44)
            button(dd, "CheckpointPanel/Continue", "Continue", (-140, 20),
                         bindings=["/Session:GameEditor.TryCheckpoint"])
            button(dd, "CheckpointPanel/Restart", "From the start", (140, 20),
                         bindings=["/Session:GameEditor.RestartGame"])
            button(dd, "CheckpointPanel/Levels", "Levels", (0, 100), goes_to=LEVEL_SELECT)

        s.obj(d, "CheckpointPanel", None, active=False,
              components=["{type: CanvasGroup}", keys("CheckpointPanel/Continue")], children=offer)

        def finish(dd):
            s.obj(dd, "Band", None, components=[
                "{type: RawImage, anchor: Center, offset: [0, -60, 0], size: [1280, 300, 0], color: [0, 0, 0, 0.45]}"])
            text(dd, "Title", "Level complete", (0, -160), 60, color=(1, 0.85, 0.3, 1))
            s.obj(dd, "Percent", None, components=[
                "{type: Text, anchor: Center, offset: [0, -95, 0], size: [300, 50, 0], text: \"100%\", fontSize: 40}",
                "{type: PercentageLabel, session: /Session}"])
            record(dd, (0, -50))
            button(dd, "FinishPanel/Results", "Results", (-290, 10), goes_to=RESULTS)
            button(dd, "FinishPanel/Again", "Play again", (0, 10), bindings=["/Session:GameEditor.RestartGame"])
            button(dd, "FinishPanel/Levels", "Levels", (290, 10), goes_to=LEVEL_SELECT)
            # Switched on by a zone on the plaza: the results screen follows by itself.
            s.obj(dd, "GoOn", None, active=False, components=["{type: gotoscene, scene: %d, auto: true}" % RESULTS])

        s.obj(d, "FinishPanel", None, active=False, components=[keys("FinishPanel/Results")], children=finish)

        s.obj(d, "FadePanel", None, components=[
            "{type: CanvasGroup, alpha: 0}", "{type: RawImage, anchor: Stretch, color: black}"])

    s.obj(1, "UI", None, components=["{type: Canvas, sortingOrder: 1}"], children=canvas_children)


def look_rotation(distance):
    """Euler angles (degrees) of a camera looking along -distance, world up."""
    dx, dy, dz = (-v for v in distance)
    flat = math.hypot(dx, dz)
    return (math.degrees(math.atan2(-dy, flat)), math.degrees(math.atan2(dx, dz)), 0)


def write_scene(course):
    s = course.scene
    s.lines = [
        "# The demo level, laid to content/songs/demo.ogg (120 BPM, %d s). Generated by" % SONG_SECONDS,
        "# tools/democourse.py; edit the generator and run it again rather than this file",
        "# (docs/demo-level.md).",
        "name: demo",
        "settings:",
        "  fog: {enabled: true, density: 0.02, color: [0.55, 0.7, 0.95, 1]}",
        "  ambient: [0.4, 0.4, 0.45, 1]",
        "assets:",
        "  materials:",
        "    floor: {color: [0.85, 0.85, 0.9, 1]}",
        "    line: {color: [1, 0.75, 0.15, 1], emission: 0.4}",
        "    wall: {color: [0.35, 0.3, 0.4, 1]}",
        "    danger: {color: [0.95, 0.3, 0.3, 1]}",
        "    deco: {color: [0.6, 0.75, 0.95, 1]}",
        "    zone: {color: [0, 1, 1, 0.25]}",
        "    marker: {color: [1, 0, 1, 1]}",
        "    guide: {color: [0.15, 0.2, 0.6, 0.55]}",
        "    guideturn: {color: [1, 0.55, 0.1, 0.7], emission: 0.3}",
        "    crown: {color: [1, 0.85, 0.1, 1], emission: 0.8}",
        "    finish: {color: [1, 1, 1, 0.4]}",
        "    sun: {color: [1, 0.9, 0.5, 1], emission: 1}",
        "  clips:",
        "    song: {file: ../songs/demo.ogg}",
        "    crown1: {file: ../songs/crown1.ogg}",
        "    crown2: {file: ../songs/crown2.ogg}",
        "    crown3: {file: ../songs/crown3.ogg}",
        "  images:",
        "    crown: {file: ../images/crown.png}",
        "objects:",
    ]
    cam = CAMERA_START
    start = (0, LINE_Y, 0)
    cam_pos = tuple(start[i] + cam["Distance"][i] for i in range(3))
    s.obj(1, "Main Camera", cam_pos, rotation=look_rotation(cam["Distance"]), tag="MainCamera", components=[
        "{type: Camera, backgroundColor: [0.55, 0.7, 0.95, 1], farClipPlane: 400}",
        "{type: NewCameraController, Target: /Line, Distance: %s, pivotOffset: %s, Smoothing: %s, "
        "RotationSmoothing: %s}" % (vec(cam["Distance"]), vec(cam["pivotOffset"]), fmt(cam["Smoothing"]),
                                    fmt(cam["RotationSmoothing"]))])
    s.obj(1, "Sunlight", None, rotation=(50, -30, 0), components=["{type: Light, intensity: 1.1}"])
    s.obj(1, "Session", None, components=[
        "{type: GameEditor, LineScript: /Line, LevelID: %d, Got1Checkpoint: crown1, Got2Checkpoint: crown2, "
        "Got3Checkpoint: crown3, CheckpointImage1: /UI/Crowns/Crown1, CheckpointImage2: /UI/Crowns/Crown2, "
        "CheckpointImage3: /UI/Crowns/Crown3, DiePanel: /UI/DiePanel, PausePanel: /UI/PausePanel, "
        "StarterPanel: /UI/StarterPanel, FadePanel: /UI/FadePanel, AudioSlider: /UI/DiePanel/Progress, "
        "CheckpointPanel: /UI/CheckpointPanel, Autoplay: /Autoplay}" % LEVEL_ID,
        "{type: LevelRecord, LevelID: %d, session: /Session, labels: [/UI/DiePanel/Record, /UI/FinishPanel/Record]}"
        % LEVEL_ID])

    def templates(d):
        s.obj(d, "Segment", None, scale=(1, 1, 0), components=["{type: MeshRenderer, material: line}"])
        s.obj(d, "TowerScale", None, scale=(3, 7, 3))

    s.obj(1, "Templates", None, active=False, children=templates)
    s.obj(1, "Line", start, tag="Player", primitive=True, material="line", components=[
        "{type: Rigidbody, mass: 100, freezeRotation: true}",
        "{type: AudioSource, clip: song, playOnAwake: false}",
        "{type: MainLine, TailInstance: /Templates/Segment, tailDelayToBroke: 2}"])

    last = course.legs[-1].end

    def scenery(d):
        s.obj(d, "Sun", (last[0] * 0.5 + 60, 40, last[1] * 0.5 + 90), scale=(12, 12, 12),
              components=["{type: MeshRenderer, material: sun}"])
        s.obj(d, "Halo", (last[0] * 0.5 + 60, 40, last[1] * 0.5 + 92), scale=(20, 20, 1),
              components=["{type: MeshRenderer, material: deco}"])
        s.obj(d, "Banner", (last[0] - 4, 6, last[1] + 16), scale=(12, 3, 0.5), active=False,
              components=["{type: MeshRenderer, material: crown}"])

    s.obj(1, "Scenery", None, children=scenery)

    def course_children(d):
        course.floors(d)
        course.walls(d)
        course.speed_zones(d)
        course.leg_things(d)
        course.kill_floor(d)

    s.obj(1, "Course", None, children=course_children)
    # The player's options: the guide line, and autoplay, which starts the run a second in (as
    # the first press would) and turns the line at every corner.
    level_options(s, "/Autoplay")
    course.guide()
    s.obj(1, "Autoplay", None, components=[
        "{type: Animator, defaultState: start, states: [\"start event %s /Line:MainLine.StartGame\"]}"
        % fmt(AUTOPLAY_START)], children=course.autoplay_markers)
    autoplay_canvas(s, "TopLeft", (24, 24), True, "AUTOPLAY", "Hands off: it plays by itself", 340)
    ui(s)
    return "\n".join(s.lines) + "\n" + DEVICE_OVERLAY


def finish_script(legs):
    out = ["# Plays the demo level to the finish: Space on the start frame, then one press a turn,",
           "# each on a beat of the song. Generated by tools/democourse.py.",
           "%d key Space" % START_FRAME]
    for leg in legs:
        if leg.turn_frame is not None:
            out.append("%d key Space" % leg.turn_frame)
    return "\n".join(out) + "\n"


def restart_script(legs, crowns):
    """Misses the first turn after crown 1, accepts the offer, and plays on from the crown."""
    crown_leg, crown_frame, _ = crowns[0]
    out = ["# Plays to the first crown, misses the next turn and breaks on the wall, accepts the",
           "# offer to go on from the crown, then plays to the finish. Generated by",
           "# tools/democourse.py.",
           "%d key Space" % START_FRAME]
    for leg in legs:
        if leg.turn_frame is not None and leg.index < crown_leg.index:
            out.append("%d key Space" % leg.turn_frame)
    missed = crown_leg.turn_frame
    accept = missed + 60
    resume = accept + 75
    out.append("# turn at frame %d missed" % missed)
    out.append("# the offer's Continue button calls GameEditor.TryCheckpoint")
    out.append("%d call /UI/CheckpointPanel/Continue Button.Press" % accept)
    out.append("%d key Space" % resume)
    # The line stands where it was on the crown's trigger frame minus one; from the resume
    # press on, frame `resume + k` matches frame `crown_frame + k` of the straight run.
    for leg in legs:
        if leg.turn_frame is not None and leg.index >= crown_leg.index:
            out.append("%d key Space" % (leg.turn_frame - crown_frame + resume))
    return "\n".join(out) + "\n"


def main():
    content = content_dir(__file__, 1)
    legs = walk(plan_legs())
    course = Course(legs)
    text = write_scene(course)
    files = {
        os.path.join(content, "scenes", "demo.yaml"): text,
        os.path.join(content, "scripts", "demo-finish.txt"): finish_script(legs),
        os.path.join(content, "scripts", "demo-crown-restart.txt"): restart_script(legs, course.crowns),
    }
    write_files(files)
    for leg, frame, spawn in course.crowns:
        print("crown on leg %d: trigger frame %d, spawn %s" % (leg.index, frame, vec(spawn)))
    print("finish at %s, %d legs" % (vec(legs[-1].end), len(legs)))


if __name__ == "__main__":
    main()
