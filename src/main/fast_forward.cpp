/*
 * Builds a hook that plays a level's finish script through the engine, undrawn, up to a beat or
 * past a crown. Files are looked up and the beat is turned into a frame count while the hook is
 * being made, so a missing file is reported before any frame runs. The playing itself happens on
 * the hook's first call, and later calls return at once.
 */
#include "main/fast_forward.h"

#include <cmath>
#include <stdexcept>

#include "game/authoring/course.h"
#include "game/authoring/level_proof.h"
#include "game/level/checkpoint.h"
#include "platform/input/input_script.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"

namespace {

constexpr float kTick = 1.0f / 60;
constexpr long kPastScript = 600; // frames played past the script's last event looking for a crown

} // namespace

std::function<void(lr::Engine&)> fastForwardHook(const FastForward& to, const std::filesystem::path& scene) {
    const std::filesystem::path script = lr::check::levelScripts(scene).front();
    if (script.empty())
        throw std::runtime_error(
            "--from-beat and --from-crown play the level's finish script, and there is no " +
            scene.stem().string() + "-finish.txt beside " + scene.string());
    long frames = 0;
    if (to.beat >= 0) {
        const std::filesystem::path course = scene.parent_path() / (scene.stem().string() + ".course.yaml");
        if (!std::filesystem::is_regular_file(course))
            throw std::runtime_error(
                "--from-beat needs the song's beats from the level's course description, " + course.string() +
                " (--from-crown needs only the finish script)");
        // Beat times are in seconds and become frames at 60 a second: a beat at 2.0 s lies 120
        // frames after kStartFrame - 1.
        frames = std::lround(static_cast<double>(lr::course::kStartFrame - 1) +
                             lr::course::beatTime(lr::course::read(course), to.beat) * 60);
    }
    auto played = std::make_shared<lr::InputScript>(lr::InputScript::load(script));
    // Shared through a pointer, so that copies of the returned function agree that the run was
    // made.
    auto done = std::make_shared<bool>(false);
    return [to, frames, played, done, script](lr::Engine& engine) {
        if (*done) return;
        *done = true;
        // Nothing is drawn on the way: the player shows the frame it arrives at.
        auto draw = std::move(engine.onEndOfFrame);
        engine.onEndOfFrame = nullptr;
        const long last = to.crown > 0 ? played->lastFrame() + kPastScript : frames;
        // Without a crown this is true from the start, and the loop simply plays its full count of
        // frames.
        bool reached = to.crown == 0;
        for (long f = 1; f <= last && !(reached && to.crown > 0); ++f) {
            engine.frame(kTick, played->frame(f));
            if (to.crown > 0 && engine.scene()) {
                int passed = 0;
                for (const lr::game::Checkpoint* c :
                     engine.scene()->findObjectsOfType<lr::game::Checkpoint>(true))
                    passed += c->Arrived;
                reached = passed >= to.crown;
            }
        }
        engine.onEndOfFrame = std::move(draw);
        if (!reached)
            throw std::runtime_error(script.string() + " never reaches crown " + std::to_string(to.crown));
    };
}
