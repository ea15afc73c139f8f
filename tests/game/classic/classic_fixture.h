#pragma once
// A small classic level: a floor, the line head carrying a `Control` or `Control1` with its
// song, panels and respawn point, the cube energy filled to 20, and whatever a test adds.
#include <cmath>
#include <string>

#include "game/classic/control.h"
#include "game/classic/control1.h"
#include "game/classic/cube_energy.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "support/engine_fixture.h"

namespace lr::test {

struct ClassicParts {
    std::string controller = "Control";
    std::string line;    // more controller fields: ", speed: 5"
    std::string objects; // more objects, YAML list items
    bool floor = true;
    std::string first; // objects placed before the line (earlier in scene order)

    ClassicParts& withLine(std::string s) {
        line = std::move(s);
        return *this;
    }
    ClassicParts& withObjects(std::string s) {
        objects = std::move(s);
        return *this;
    }
    ClassicParts& withFirst(std::string s) {
        first = std::move(s);
        return *this;
    }
    ClassicParts& withoutFloor() {
        floor = false;
        return *this;
    }
};

inline std::string classicYaml(const ClassicParts& p) {
    std::string floor =
        p.floor ? "  - {name: Floor, primitive: cube, position: [0, -0.5, 0], scale: [400, 1, 400]}\n" : "";
    return R"(name: classic
assets:
  materials:
    line: {color: [1, 0, 0, 1], floats: {glow: 0}}
    blue: {color: [0, 0, 1, 1], floats: {glow: 1}}
    green: {color: [0, 1, 0, 1]}
  clips: {song: {silent: 100}}
objects:
)" + floor +
           p.first + R"(  - name: Song
    components: [{type: AudioSource, clip: song, playOnAwake: false}]
  - {name: Music, active: false}
  - {name: DeathSound, active: false}
  - {name: DeathGui, active: false}
  - {name: FinishGui, active: false}
  - {name: Restart}
  - {name: Checkpoint}
  - {name: Respawn, position: [3, 0.5, -4]}
  - name: Line
    tag: Player
    position: [0, 0.5, 0]
    primitive: cube
    material: line
    components:
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: )" +
           p.controller +
           R"(, Actor: /Line, mat: line, song: /Song, music: /Music, deathsound: /DeathSound, deathgui: /DeathGui,
         Finishgui: /FinishGui, restart: /Restart, checkpoint: /Checkpoint, ref_pos: /Respawn, cubeanim: /Line/Glow,
         matToChange: blue, matToChange2: green, matToChange3: blue)" +
           p.line + R"(}
    children:
      - name: Glow
        components:
          - {type: Animator, states: ["in scale 0=1,1,1", "out scale 0=2,2,2"]}
  - name: Energy
    components: [{type: cubefirst}, {type: cubebar}]
)" + p.objects;
}

class ClassicFixture : public EngineFixture {
  protected:
    void build(const ClassicParts& p = {}) {
        load(classicYaml(p));
        step(); // the start steps
    }
    GameObject& line() { return *scene().find("/Line"); }
    game::ClassicLine& control() { return *line().getComponent<game::ClassicLine>(); }
    Vector3 headPos() { return line().transform().position(); }
    float yaw() {
        float y = line().transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    InputFrame tap(bool pointer = true, bool space = false) {
        InputFrame in;
        in.pointerDown = pointer;
        if (space) in.press(Key::Space);
        return in;
    }
    void tapFrame(float dt = 1.0f / 60.0f) { engine->frame(dt, tap()); }
    // A frame with a given number of physics steps (the accumulator is empty after each).
    void frameWithSteps(int steps, const InputFrame& in = {}) {
        engine->frame(0.02f * static_cast<float>(steps) + 1e-4f, in);
    }
};

} // namespace lr::test
