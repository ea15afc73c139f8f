// Every bundled level's playthrough to its finish, with its presses given by time (each in the
// middle of its tick) and run through displays of every common rate, even and uneven: the game
// is the same at every rate, to the byte, as the same presses given by frame number.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

struct Level {
    const char* scene;
    const char* script;
    long frames;
    const char* line;     // the line's position
    const char* finished; // true once the finish is reached
};

// "<frame> <event>" lines become "<seconds>s <event>" at the middle of that frame's tick.
std::string inTimes(const std::string& script) {
    std::ifstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        long frame = 0;
        std::string rest;
        if (!(words >> frame)) continue;
        std::getline(words, rest);
        char time[32];
        std::snprintf(time, sizeof time, "%.6fs", (static_cast<double>(frame) - 0.5) / 60.0);
        out << time << rest << "\n";
    }
    return out.str();
}

} // namespace

TEST(DisplayRates, EveryLevelFinishesTheSameAtEveryDisplayRate) {
    const Level levels[] = {
        {"2", "cube-finish.txt", 1420, "/Actor.position", "/UI/FinishPanel.active"},
        {"demo", "demo-finish.txt", 6100, "/Line.position", "/Line:MainLine.Finished"},
        {"main", "road-finish.txt", 5840, "/Head.position", "/UI/FinishPanel.active"},
        {"flag", "flag-finish.txt", 5760, "/Actor.position", "/UI/FinishPanel.active"},
        {"11", "touch-finish.txt", 1300, "/Runner.position", "/UI/FinishPanel.active"},
        {"12", "control.txt", 5900, "/Line.position", "static:finish.use"},
        {"13", "control1.txt", 2700, "/Line.position", "/UI/FinishPanel.active"},
    };
    const std::vector<std::vector<std::string>> displays = {
        {"--display-fps", "30"},
        {"--display-fps", "45"},
        {"--display-fps", "60"},
        {"--display-fps", "75"},
        {"--display-fps", "144"},
        {"--display-fps", "240"},
        {"--display-fps", "60", "--display-jitter", "12"},
        {"--display-fps", "144", "--display-jitter", "12"},
    };
    TempFolder folder;
    for (const Level& level : levels) {
        const std::string timed = (folder.path / (std::string(level.script) + ".times")).string();
        std::ofstream(timed) << inTimes(kScripts + level.script);
        SceneRun run{.scene = level.scene,
                     .input = kScripts + level.script,
                     .frames = level.frames,
                     .every = 20,
                     .watches = {level.line, level.finished, "time", "scene"}};
        const TracedRun byFrame = runScene(run);
        ASSERT_EQ(byFrame.exitCode, 0) << byFrame.err;
        EXPECT_GT(byFrame.trace.firstTrue(level.finished), 0) << level.script << " reaches the finish";
        run.input = timed;
        for (const auto& display : displays) {
            run.extra = display;
            const TracedRun drawn = runScene(run);
            ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
            EXPECT_EQ(drawn.out, byFrame.out) << level.script << " drawn at " << display[1] << " a second"
                                              << (display.size() > 2 ? ", jittered" : "");
        }
    }
}

} // namespace lr::test
