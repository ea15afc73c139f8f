// Screenshots of the controller levels at a few moments of their committed playthroughs, drawn
// offscreen and kept under the build directory (screenshots/<level>-<frame>.png) for a person to
// look at. Each must show a picture (not one flat colour) with the line's own colour in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/desktop/window.h"
#include "platform/audio/audio_backend.h"
#include "platform/input/input_script.h"
#include "platform/render/desktop/renderer.h"
#include "platform/render/desktop/screenshot.h"
#include "platform/render/frame_builder.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/project.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

using Shade = std::function<bool(int r, int g, int b)>;

// `shots` must be in ascending order and lie between `promptShot` and `finishShot`, because the
// test only plays forward. `promptShot` comes last so that the brace lists below can leave it out
// and get 30.
struct Level {
    std::string name;
    int index;
    std::string script;
    std::vector<long> shots; // the line in view, its colour checked
    long finishShot;         // the finish panel over the course
    Shade lineColour;
    long promptShot = 30; // the start prompt over the waiting line
};

// The three shades are loose ranges that allow for lighting, and they may overlap: (210, 160, 100)
// passes as both yellow and coral. Each level is checked against its own shade only.
bool yellow(int r, int g, int b) { return r > 200 && g > 150 && b < 140; }
bool coral(int r, int g, int b) { return r > 200 && g > 60 && g < 170 && b < 150; }
bool cyan(int r, int g, int b) { return r < 140 && g > 170 && b > 200; }

class LevelScreenshots : public ::testing::TestWithParam<Level> {
  protected:
    // Runs once for the suite, so the levels share one window and renderer. The driver variable
    // must be set before the window is created; the final 0 keeps a value already present in the
    // environment.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = kWidth, o.height = kHeight, o.hidden = true, o.vSyncCount = 0;
        window_ = std::make_unique<Window>(o);
        renderer_ = std::make_unique<Renderer>();
    }
    // Releases in the reverse order of creation, so the renderer is gone before the window it was
    // created after.
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
};

TEST_P(LevelScreenshots, ShowTheCourseAndTheLine) {
    const Level& level = GetParam();
    ProcessState::reset(1);
    AudioBackend::setCurrent(nullptr);
    const fs::path folder = fs::current_path() / "screenshots";
    fs::create_directories(folder);
    const InputScript script = InputScript::load(std::string(LR_CONTENT_DIR) + "/scripts/" + level.script);
    Engine engine(Project::load(LR_CONTENT_DIR));
    engine.loadNow(level.index);
    long frame = 0;
    // Yields one forward timeline; for "road" it is 30, 120, 1500, 3300, 5500, 5640.
    std::vector<long> shots = level.shots;
    shots.insert(shots.begin(), level.promptShot);
    shots.push_back(level.finishShot);
    for (long shot : shots) {
        // The engine carries on from the previous shot, and frames between shots are simulated but
        // not drawn. Script frames count from 1, hence the increment before the call.
        while (frame < shot) {
            ++frame;
            engine.frame(1.0f / 60.0f, script.frame(frame));
        }
        SCOPED_TRACE(level.name + " at frame " + std::to_string(shot));
        renderer_->draw(buildDrawList(*engine.scene(), kWidth, kHeight, QualitySettings::GetQualityLevel()),
                        kWidth, kHeight);
        const Picture picture = renderer_->readPixels(kWidth, kHeight);
        writePng(picture, folder / (level.name + "-" + std::to_string(shot) + ".png"));

        std::set<int> colours;
        int linePixels = 0;
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
            const int r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
            // Drops each channel to 16 levels and packs them into 12 bits, so faint shading does
            // not count as new colours: (200, 100, 50) becomes 12, 6, 3, or 0xC63.
            colours.insert((r / 16) << 8 | (g / 16) << 4 | (b / 16));
            if (level.lineColour(r, g, b)) ++linePixels;
        }
        EXPECT_GT(colours.size(), 20u) << "a picture, not a blank screen";
        // The prompt and finish shots have a panel over the scene, so they only need to pass the
        // colour count.
        if (shot != level.finishShot && shot != level.promptShot) {
            EXPECT_GT(linePixels, 150) << "the line's colour is on screen";
        }
    }
}

// The number after each name is the build index to load. The names also become test name suffixes
// and picture file names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    ControllerLevels, LevelScreenshots,
    ::testing::Values(Level{"road", 9, "road-finish.txt", {120, 1500, 3300, 5500}, 5640, yellow},
                      Level{"flag", 10, "flag-finish.txt", {120, 1500, 3300, 5300}, 5500, yellow},
                      Level{"touch", 11, "touch-finish.txt", {120, 600, 1100}, 1250, coral},
                      Level{"cube", 2, "cube-finish.txt", {120, 700, 1300}, 1420, cyan}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace lr::test
