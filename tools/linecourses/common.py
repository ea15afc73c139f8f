"""Pieces the course generators share (tools/democourse.py, tools/classiccourse.py and the line
courses here): number formatting, two small scene-file writers (flow style for the line courses,
block style for the demo and classic levels), the frame clock of the engine, the device overlay,
writing the files, and the panels of a line course.

The frame clock follows the engine exactly (runtime/engine.cpp): each frame adds the frame time
(1/60 s in the runner) to an accumulator in single precision and runs one physics step of 0.02 s
for every whole step it holds, so a script's frames and the course's corners agree to the step.
"""
import os
import struct
import sys

FPS = 60
FIXED_STEP = 0.02
KEEP = "# Root objects below this line are kept when the generator runs again."


def build_version(source_dir):
    """The build's one version, from the project() line of the top CMakeLists.txt."""
    with open(os.path.join(source_dir, "CMakeLists.txt")) as f:
        for line in f:
            if line.startswith("project(linerunner VERSION "):
                return line.split()[2]
    raise SystemExit("no project version in %s/CMakeLists.txt" % source_dir)


def content_dir(script, up):
    """The content folder: the command line's first argument, else `content` beside the folder
    `up` levels above the script's own. `--version` prints the generator's name and the build's
    version and ends it, as every tool of the project does."""
    source_dir = os.path.join(os.path.dirname(os.path.abspath(script)), *([".."] * up))
    if sys.argv[1:] == ["--version"]:
        print(os.path.splitext(os.path.basename(script))[0], build_version(source_dir))
        raise SystemExit(0)
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(source_dir, "content")


def write_files(files):
    """Writes {path: text}, making folders as needed, with Unix line ends."""
    for path, body in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(body)


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def physics_steps(frames):
    """steps[f] is the number of physics steps that frame f runs (frames count from 1)."""
    dt, step, slack = f32(1.0 / FPS), f32(FIXED_STEP), f32(1e-6)
    acc = f32(0.0)
    steps = [0]
    for _ in range(frames):
        acc = f32(acc + dt)
        n = 0
        while acc >= f32(step - slack):
            acc = f32(acc - step)
            n += 1
        steps.append(n)
    return steps


_STEPS = [0]


def has_physics_step(frame):
    """Whether frame `frame` (from 1) runs a physics step: at 60 frames a second five frames in
    six do, and frames 1, 7, 13, ... do not."""
    while len(_STEPS) <= frame:
        _STEPS[:] = physics_steps(2 * len(_STEPS) + frame)
    return _STEPS[frame] > 0


def fmt(v):
    """A number as the scene file writes it: at most three decimals, no trailing zeros."""
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def vec(values):
    return "[" + ", ".join(fmt(v) for v in values) + "]"


def flow(value):
    """A value in YAML flow style: dicts as {k: v}, lists and tuples of numbers as vectors."""
    if isinstance(value, dict):
        return "{" + ", ".join("%s: %s" % (k, flow(v)) for k, v in value.items()) + "}"
    if isinstance(value, (list, tuple)):
        if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value):
            return vec(value)
        return "[" + ", ".join(flow(v) for v in value) + "]"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return fmt(value)
    return str(value)


class Scene:
    """Collects the lines of a scene file. Objects are dicts written one per line in flow style,
    or in block style when they have children."""

    def __init__(self):
        self.lines = []

    def text(self, block):
        self.lines.extend(block.strip("\n").splitlines())

    def obj(self, depth, name, children=None, **fields):
        pad = "  " * depth
        entry = {"name": name}
        entry.update({k: v for k, v in fields.items() if v is not None})
        if children is None:
            self.lines.append(pad + "- " + flow(entry))
            return
        self.lines.append(pad + "- name: " + name)
        for k, v in entry.items():
            if k != "name":
                self.lines.append(pad + "  %s: %s" % (k, flow(v)))
        self.lines.append(pad + "  children:")
        children(depth + 2)

    def group(self, depth, name, items, **fields):
        """An object holding `items`: a list of (name, fields) pairs."""
        def write(d):
            for child_name, child in items:
                self.obj(d, child_name, **child)
        self.obj(depth, name, children=write, **fields)

    def write(self, path):
        """Writes the scene, keeping whatever root objects the old file had below KEEP (objects
        that other tools or authors add, such as a level-options object)."""
        kept = ""
        if os.path.exists(path):
            with open(path) as old:
                text = old.read()
            if KEEP in text:
                kept = text[text.index(KEEP) + len(KEEP):].lstrip("\n")
        with open(path, "w") as out:
            out.write("\n".join(self.lines) + "\n" + KEEP + "\n" + kept)


class BlockScene:
    """Collects the lines of a scene file in block style: one key a line, components one a line
    in flow style, or as a block when a component's text has several lines (its fields under
    its type)."""

    def __init__(self):
        self.lines = []

    def add(self, text, depth=0):
        for line in text.splitlines():
            self.lines.append("  " * depth + line)

    def obj(self, depth, name, position=None, scale=None, rotation=None, tag=None, primitive=False,
            material=None, components=(), active=None, children=None):
        self.add("- name: %s" % name, depth)
        if tag:
            self.add("  tag: %s" % tag, depth)
        if active is not None:
            self.add("  active: %s" % ("true" if active else "false"), depth)
        if primitive:
            self.add("  primitive: cube", depth)
        if material:
            self.add("  material: %s" % material, depth)
        if position is not None:
            self.add("  position: %s" % vec(position), depth)
        if rotation is not None:
            self.add("  rotation: %s" % vec(rotation), depth)
        if scale is not None:
            self.add("  scale: %s" % vec(scale), depth)
        if components:
            self.add("  components:", depth)
            for c in components:
                first, *rest = c.split("\n")
                self.add("    - %s" % first, depth)
                for line in rest:
                    self.add("    " + line, depth)
        if children is not None:
            self.add("  children:", depth)
            children(depth + 2)


def kill_slab(scene, depth, points, margin, y, tag):
    """A solid slab under the course, `margin` beyond every (x, z) of `points` and `y` high, with
    the level's kill tag: a line that falls off the course breaks on it instead of falling for
    ever."""
    xs = [p[0] for p in points]
    zs = [p[1] for p in points]
    centre = ((min(xs) + max(xs)) / 2, y, (min(zs) + max(zs)) / 2)
    size = (max(xs) - min(xs) + 2 * margin, 1, max(zs) - min(zs) + 2 * margin)
    scene.obj(depth, "KillFloor", centre, scale=size, tag=tag, components=["{type: BoxCollider}"])


GUIDE_THICKNESS = 0.02
GUIDE_LIFT = 0.01           # clear of the floor's top face, which would flicker through it


def guide_line(scene, legs, y, width, pad):
    """/Guideline: the path the line must take, drawn on the floor, whose top is at `y`. Each
    leg is (start, end, gaps, turn): its corners (x, z), the stretches (from, to) along it with
    no floor under them, and whether the player turns at its end. A thin flat strip runs along
    the middle of every leg and a square `pad` wide marks each corner the player turns at. The
    pieces are only drawn (no collider), so neither the line nor its ground probe meets them,
    and the line's own trail covers them as it passes."""
    def strip(d, name, a, b, material, across):
        mid = ((a[0] + b[0]) / 2, y + GUIDE_LIFT + GUIDE_THICKNESS / 2, (a[1] + b[1]) / 2)
        size = (max(abs(b[0] - a[0]), across), GUIDE_THICKNESS, max(abs(b[1] - a[1]), across))
        scene.obj(d, name, mid, scale=size, components=["{type: MeshRenderer, material: %s}" % material])

    def children(d):
        for i, (start, end, gaps, turn) in enumerate(legs):
            length = abs(end[0] - start[0]) + abs(end[1] - start[1])
            dx, dz = (end[0] - start[0]) / length, (end[1] - start[1]) / length
            at = lambda along: (start[0] + dx * along, start[1] + dz * along)
            # Clear of the corner squares at both ends.
            cuts = [pad / 2 if i > 0 and legs[i - 1][3] else 0.0]
            for a, b in gaps:
                cuts += [a, b]
            cuts.append(length - pad / 2 if turn else length)
            for k in range(0, len(cuts), 2):
                strip(d, "Guide%d-%d" % (i, k // 2 + 1), at(cuts[k]), at(cuts[k + 1]), "guide", width)
            if turn:
                strip(d, "Turn%d" % i, end, end, "guideturn", pad)

    scene.obj(1, "Guideline", children=children)


def autoplay_canvas(scene, anchor, offset, work, words, hint=None, hint_width=700, fades=False):
    """/CanvasAutoplay: a badge that says whether autoplay plays this level (`work`), its top
    corner `offset` pixels from the screen's `anchor`. Its label is the `autoplaylan` notice:
    `words` as the scene has it (English, and a fresh store), the notice in the chosen language
    otherwise. `hint`, when given, is a line under the badge. The hint, and with `fades` the
    whole canvas, fade out when their animator plays "out" (the level's start prompt plays it as
    the run sets off)."""
    width, height = 340, 80
    place = lambda dy, h: "anchor: %s, offset: %s, size: [%d, %d, 0]" % (
        anchor, vec((offset[0], offset[1] + dy, 0)), width, h)
    fade = "{type: Animator, states: [\"out alpha 0=1 0.4=0\"]}"

    def children(d):
        scene.obj(d, "Badge", components=["{type: RawImage, %s, color: [0, 0, 0, 0.55]}" % place(0, height)])
        scene.obj(d, "Notice", components=[
            "{type: Text, %s, text: \"%s\", fontSize: 26, color: [1, 0.85, 0.3, 1]}" % (place(0, height), words),
            "{type: autoplaylan, autoplay: /CanvasAutoplay/Notice, work: %s}" % ("true" if work else "false")])
        if hint:
            at = "anchor: %s, offset: %s, size: [%d, 32, 0]" % (anchor, vec((offset[0], offset[1] + height + 6, 0)),
                                                                hint_width)
            scene.obj(d, "Hint", components=["{type: CanvasGroup}", fade], children=lambda dd: [
                scene.obj(dd, "Shade", components=["{type: RawImage, %s, color: [0, 0, 0, 0.4]}" % at]),
                scene.obj(dd, "Label", components=[
                    "{type: Text, %s, text: \"%s\", fontSize: 20, color: [0.9, 0.9, 0.95, 1]}" % (at, hint)])])

    scene.obj(1, "CanvasAutoplay", components=["{type: Canvas}"] + (["{type: CanvasGroup}", fade] if fades else []),
              children=children)


def level_options(scene, autoplay):
    """/LevelOptions: hides the guide line and the autoplay objects when the player's toggles
    in the settings are off (as they are on a fresh store). `autoplay` names the object that
    holds the autoplay markers, or None for a level they cannot play."""
    fields = "canvasautoplay: /CanvasAutoplay, guideline: /Guideline"
    if autoplay:
        fields = "autoplay: %s, %s" % (autoplay, fields)
    scene.obj(1, "LevelOptions", components=["{type: guideandautoplay, %s}" % fields])


# The device overlay of every bundled scene (docs/frontend.md): frame rate, battery and model,
# shown while the settings switch it on.
DEVICE_OVERLAY = """  # The device overlay: frame rate, battery and model, shown while the settings switch it on.
  - name: Device Overlay
    components:
      - {type: Canvas, sortingOrder: 50}
      - type: info
        speed: 0.2
        fps: /Device Overlay/Fps
        battery: /Device Overlay/Battery
        model: /Device Overlay/Model
        trafps: /Device Overlay/Fps
        trabat: /Device Overlay/Battery
        tramo: /Device Overlay/Model
        fpspos: /Device Overlay/Shown
        batpos: /Device Overlay/Shown
        mopos: /Device Overlay/Shown
        bf: /Device Overlay/Parked
        bb: /Device Overlay/Parked
        bm: /Device Overlay/Parked
    children:
      - {name: Fps, position: [-400, 0, 0], components: [{type: Text, anchor: BottomLeft, offset: [16, -68, 0], size: [360, 28, 0], text: "", fontSize: 20, alignment: Left}]}
      - {name: Battery, position: [-400, 0, 0], components: [{type: Text, anchor: BottomLeft, offset: [16, -40, 0], size: [360, 28, 0], text: "", fontSize: 20, alignment: Left}]}
      - {name: Model, position: [-400, 0, 0], components: [{type: Text, anchor: BottomLeft, offset: [16, -12, 0], size: [360, 28, 0], text: "", fontSize: 20, alignment: Left}]}
      - {name: Shown, position: [0, 0, 0]}
      - {name: Parked, position: [-400, 0, 0]}
"""


def mesh(material):
    """A cube that is only drawn: scenery that blocks nothing."""
    return [{"type": "MeshRenderer", "material": material}]


def button(scene, depth, name, label, offset, target, width=240):
    scene.obj(depth, name, children=lambda d: scene.obj(
        d, "Label", components=[{"type": "Text", "anchor": "Stretch", "text": '"%s"' % label, "fontSize": 26}]),
        components=[{"type": "Button", "anchor": "Center", "offset": offset, "size": [width, 60, 0],
                     "onClick": ['"%s"' % target]},
                    {"type": "Image", "anchor": "Center", "offset": offset, "size": [width, 60, 0],
                     "color": [0.12, 0.12, 0.16, 0.92]}])


def text(scene, depth, name, words, offset, size, width=1000, color=None):
    t = {"type": "Text", "anchor": "Center", "offset": offset, "size": [width, size + 20, 0],
         "text": '"%s"' % words, "fontSize": size}
    if color:
        t["color"] = color
    scene.obj(depth, name, components=[t])


def shade(scene, depth, color, offset=None, height=None):
    if offset is None:
        scene.obj(depth, "Shade", components=[{"type": "RawImage", "anchor": "Stretch", "color": color}])
    else:
        scene.obj(depth, "Shade", components=[{"type": "RawImage", "anchor": "Center", "offset": offset,
                                                "size": [1280, height, 0], "color": color}])


def panels(scene, level_index, title, controls, line_path, retry_hint, die_title, finish_words, song_path,
           crown_tag=None):
    """The level's canvas: a start prompt that names its controls, a death panel and a finish
    panel with Retry (this level again) and Levels (the level select, build index 6), each taking
    arrows, Enter and Escape (Retry) and showing this run against the best; a pause panel that
    Escape opens (`LevelPause`); the `LinePanels` watcher that hides the prompt and shows the
    death panel, and the level's `LevelRecord`."""
    def ui(d):
        def start(d2):
            shade(scene, d2, [0, 0, 0, 0.4], offset=[0, 190, 0], height=220)
            text(scene, d2, "Title", title, [0, 130, 0], 60)
            text(scene, d2, "Controls", controls, [0, 200, 0], 30)
            text(scene, d2, "Hint", retry_hint, [0, 250, 0], 22, color=[0.85, 0.85, 0.9, 1])
        scene.obj(d, "StartPanel", children=start)

        def end_panel(words, tint):
            def body(d2):
                shade(scene, d2, tint)
                text(scene, d2, "Title", words[0], [0, -130, 0], 56)
                text(scene, d2, "Note", words[1], [0, -60, 0], 28)
                button(scene, d2, "Retry", "Retry", [-140, 40, 0], "/UI/Nav/Retry:gotoscene.goscene")
                button(scene, d2, "Levels", "Levels", [140, 40, 0], "/UI/Nav/Levels:gotoscene.goscene")
                text(scene, d2, "Record", "", [0, 110, 0], 22, color=[0.85, 0.88, 0.95, 1])
            return body

        def keys(panel):
            return [{"type": "KeyboardMenu", "first": "/UI/%s/Retry" % panel, "back": "/UI/%s/Retry" % panel}]
        def pause(d2):
            shade(scene, d2, [0, 0, 0, 0.6])
            text(scene, d2, "Title", "Paused", [0, -140, 0], 56)
            text(scene, d2, "Hint", "Enter or Resume goes on; Esc starts over", [0, -80, 0], 26)
            button(scene, d2, "Resume", "Resume", [0, 0, 0], "/UI/Pause:LevelPause.Resume")
            button(scene, d2, "Restart", "Restart", [0, 80, 0], "/UI/Pause:LevelPause.Restart")
            button(scene, d2, "Levels", "Levels", [0, 160, 0], "/UI/Nav/Levels:gotoscene.goscene")
        # Escape on the pause panel is LevelPause's: it starts the level over.
        scene.obj(d, "PausePanel", active=False,
                  components=[{"type": "KeyboardMenu", "first": "/UI/PausePanel/Resume"}], children=pause)
        scene.obj(d, "DiePanel", active=False, components=keys("DiePanel"),
                  children=end_panel(die_title, [0.12, 0, 0, 0.65]))
        scene.obj(d, "FinishPanel", active=False, components=keys("FinishPanel"),
                  children=end_panel(finish_words, [0, 0.08, 0.04, 0.6]))
        scene.obj(d, "Nav", children=lambda d2: [
            scene.obj(d2, "Retry", components=[{"type": "gotoscene", "scene": level_index, "wait": 0.1}]),
            scene.obj(d2, "Levels", components=[{"type": "gotoscene", "scene": 6, "wait": 0.1}])])
        scene.obj(d, "Panels", components=[{"type": "LinePanels", "Line": line_path, "StartPanel": "/UI/StartPanel",
                                             "DiePanel": "/UI/DiePanel", "dieDelay": 0.6}])
        scene.obj(d, "Pause", components=[{"type": "LevelPause", "PausePanel": "/UI/PausePanel",
                                           "StartPanel": "/UI/StartPanel", "Line": line_path, "song": song_path,
                                           "ends": ["/UI/DiePanel", "/UI/FinishPanel"]}])
        scene.obj(d, "Record", components=[{"type": "LevelRecord", "LevelID": level_index, "song": song_path,
                                            "DiePanel": "/UI/DiePanel", "FinishPanel": "/UI/FinishPanel",
                                            "labels": ["/UI/DiePanel/Record", "/UI/FinishPanel/Record"],
                                            **({"crownTag": crown_tag} if crown_tag else {})}])
    scene.obj(0, "UI", children=ui, components=[{"type": "Canvas", "sortingOrder": 1}])


def finish_zone(scene, depth, name, position, scale, rotation=None):
    """A trigger across the course at the finish: the finish panel comes on and the death panel's
    watcher goes off, so what the line does after the finish shows no death panel."""
    scene.obj(depth, name, position=position, rotation=rotation,
              components=[{"type": "BoxCollider", "isTrigger": True, "size": scale},
                          {"type": "setactive", "On": "/UI/FinishPanel", "Off": "/UI/Panels"}])
