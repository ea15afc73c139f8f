#!/usr/bin/env python3
"""How often a person finishes the flag level, simulated: run it after changing the course.

    python3 tools/linecourses/flagsim.py

A simulated player taps once the line has come two units into the next leg's corner square (or,
at the start, as soon as the line heads the wrong way), and taps again a reaction later for as
long as the line keeps the wrong heading. The line is walked frame by frame as the game moves it,
each tap taking its heading from the parity of the physics steps counted so far. It prints, for
three tapping speeds, how many of 400 runs reach the finish.
"""
import random
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flag  # noqa: E402
from common import physics_steps  # noqa: E402


def boxes_of(course):
    out = []
    for i in range(len(course.corners) - 1):
        p, sc = course.leg_box(i, -flag.HALF, course.length(i) + flag.HALF, 0, 2 * flag.HALF, 0, 1)
        out.append((p[0] - sc[0] / 2, p[0] + sc[0] / 2, p[2] - sc[2] / 2, p[2] + sc[2] / 2))
    return out


def inside(box, x, z, margin):
    x0, x1, z0, z1 = box
    return x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin


def play(boxes, steps, seed, react, seen=2):
    """True when the simulated run reaches the last leg."""
    rnd = random.Random(seed)
    loop, flg, facing_x, x, z = 0, False, False, 0.0, 0.0
    started, leg, next_try = False, 0, 0
    start = flag.START_FRAME + rnd.randint(0, 20)
    for f in range(1, len(steps)):
        for _ in range(steps[f]):
            facing_x = flg
            loop += 1
        while leg + 1 < len(boxes) and inside(boxes[leg + 1], x, z, seen):
            leg += 1
        if leg == len(boxes) - 1:
            return True
        tap = f == start or (started and facing_x != (leg % 2 == 1) and f >= next_try)
        if tap:
            started = True
            next_try = f + rnd.randint(*react)
        if started:
            if facing_x:
                x += flag.SPEED
            else:
                z += flag.SPEED
            if not any(inside(b, x, z, -0.5) for b in boxes):
                return False
            if tap:
                flg = loop % 2 == 1
    return False


def main():
    course = flag.Course()
    boxes = boxes_of(course)
    steps = physics_steps(int(flag.START_FRAME + flag.FINISH_BEAT * flag.FRAMES_PER_BEAT) + 200)
    for react, words in (((8, 14), "five taps a second"), ((10, 20), "four"), ((12, 24), "three")):
        done = sum(play(boxes, steps, seed, react) for seed in range(400))
        print("%-18s %3d of 400 runs finish" % (words + ":", done))


if __name__ == "__main__":
    main()
