#pragma once
// A small editor-built level for the session, line, crown and camera tests: a long floor, the
// line with its song, the session with its panels, and whatever a test adds. It is loaded through
// a project of one scene, so the session's and the line's reloads really replace the scene.
#include <fstream>
#include <string>

#include "game/level/checkpoint.h"
#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "game/level/new_camera_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/project.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {

// Pieces a test adds to the level; each is empty unless set.
struct LevelParts {
    std::string line;    // extra MainLine fields: ", speed: 6"
    std::string objects; // more objects, YAML list items

    static LevelParts withLine(std::string fields, std::string objects = {}) {
        return {std::move(fields), std::move(objects)};
    }
    static LevelParts withObjects(std::string objects) { return {{}, std::move(objects)}; }
};

inline std::string levelYaml(const LevelParts& p) {
    return R"(name: level
assets:
  materials: {line: {color: [1, 0.8, 0.2, 1]}}
  clips: {song: {silent: 150}, one: {silent: 1}, two: {silent: 2}, three: {silent: 3}}
objects:
  - name: Main Camera
    tag: MainCamera
    position: [-5, 8, -5]
    components:
      - {type: Camera}
      - {type: NewCameraController, Target: /Line, Distance: [-5, 7, -5]}
  - name: Ground
    primitive: cube
    scale: [400, 1, 400]
  - name: Line
    tag: Player
    position: [0, 1, 0]
    primitive: cube
    material: line
    components:
      - {type: Rigidbody, mass: 100, freezeRotation: true}
      - {type: AudioSource, clip: song, playOnAwake: false}
      - {type: MainLine, TailInstance: /Templates/Tail)" +
           p.line + R"(}
  - name: Session
    components:
      - {type: GameEditor, LineScript: /Line, LevelID: 7, DiePanel: /UI/Die, PausePanel: /UI/Pause,
         StarterPanel: /UI/Starter, FadePanel: /UI/Fade, CheckpointPanel: /UI/Offer,
         AudioSlider: /UI/Die/Progress, CheckpointImage1: /UI/Crown1, CheckpointImage2: /UI/Crown2,
         CheckpointImage3: /UI/Crown3, Got1Checkpoint: one, Got2Checkpoint: two, Got3Checkpoint: three}
  - name: UI
    components: [{type: Canvas}]
    children:
      - {name: Starter}
      - {name: Pause, active: false}
      - name: Die
        components: [{type: CanvasGroup}]
        children: [{name: Progress, components: [{type: Slider}]}, {name: Percent, components: [{type: Text}, {type: PercentageLabel}]}]
      - {name: Fade, components: [{type: CanvasGroup}]}
      - {name: Offer, active: false}
      - {name: Crown1, components: [{type: RawImage}]}
      - {name: Crown2, components: [{type: RawImage}]}
      - {name: Crown3, components: [{type: RawImage}]}
  - name: Templates
    active: false
    children:
      - {name: Tail, scale: [1, 1, 0], components: [{type: MeshRenderer}]}
)" + p.objects;
}

// A slab across the course at `z`: solid, or a trigger volume.
inline std::string across(const std::string& name, const std::string& tag, float z, bool trigger = false) {
    std::string body = trigger ? "components: [{type: BoxCollider, isTrigger: true}]" : "primitive: cube";
    return "  - {name: " + name + ", tag: " + tag + ", position: [0, 1, " + std::to_string(z) +
           "], scale: [100, 1, 1], " + body + "}\n";
}

class LevelFixture : public EngineFixture {
  protected:
    // Writes the level and a project of that one scene, and plays it from its first frame.
    void play(const LevelParts& parts = {}) {
        std::ofstream(folder.path / "level.yaml") << levelYaml(parts);
        std::ofstream(folder.path / "project.yaml") << "scenes:\n  - {name: level, file: level.yaml}\n";
        engine = std::make_unique<Engine>(Project::load(folder.path));
        engine->loadNow(0);
        step(); // start steps
    }

    GameObject& object(const std::string& path) {
        GameObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    game::MainLine& line() { return *object("/Line").getComponent<game::MainLine>(); }
    game::GameEditor& session() { return *object("/Session").getComponent<game::GameEditor>(); }
    AudioSource& song() { return *object("/Line").getComponent<AudioSource>(); }
    float alphaOf(const std::string& path) { return object(path).getComponent<CanvasGroup>()->alpha; }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    Vector3 linePos() { return object("/Line").transform().position(); }
    float yaw() { return object("/Line").transform().eulerAngles().y; }
    int prefInt(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }
    float prefFloat(const std::string& key) { return PlayerPrefs::GetFloat(key, -1); }

    void pointer() {
        InputFrame in;
        in.pointerDown = true;
        engine->frame(1.0f / 60.0f, in);
    }
    void app(std::optional<bool> focus, std::optional<bool> background = std::nullopt) {
        InputFrame in;
        in.focus = focus;
        in.background = background;
        engine->frame(1.0f / 60.0f, in);
    }
    void call(const std::string& path, const std::string& op, std::vector<std::string> args = {}) {
        InputFrame in;
        in.calls.push_back({path, op, std::move(args), "test"});
        engine->frame(1.0f / 60.0f, in);
    }
    // Runs until `done` holds or `frames` have passed; false when it never held.
    template <class F> bool stepUntil(F done, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    TempFolder folder;
};

} // namespace lr::test
