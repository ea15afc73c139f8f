/*
 * Plays whole projects through playInWindow on SDL's offscreen driver, then judges the run by what
 * it leaves behind: the return code, the error text, the screenshot, the stats file and the
 * recorded input. The fixture fills in one PlayerOptions, a test changes the fields it cares
 * about, and play() runs them and hands back two pixels. The FrameSummary tests feed
 * summarizeFrames made-up frame times, so its figures can be checked without a window. The last
 * test takes input recorded in the window through runHeadless and compares its trace with that of
 * the script it came from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/desktop/frame_stats.h"
#include "platform/app/desktop/player.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/texture.h"
#include "platform/runner/runner.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 leaves a value already set in the environment alone, so a caller can
        // still choose another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The process id keeps test processes running side by side from writing over each other's
        // picture.
        shot_ = fs::temp_directory_path() / ("linerunner-player-" + std::to_string(::getpid()) + ".png");
        options_.project = Project::load(fs::path(LR_TEST_DIR) / "platform/app/desktop/fixtures/player");
        options_.sceneIndex = 1;
        options_.width = 160, options_.height = 90;
        options_.screenshot = shot_;
    }
    void TearDown() override { fs::remove(shot_); }

    // The middle pixel and a corner pixel of the screenshot.
    std::pair<const unsigned char*, const unsigned char*> play() {
        std::ostringstream err;
        EXPECT_EQ(playInWindow(options_, err), 0) << err.str();
        picture_ = Texture::loadPng(shot_);
        EXPECT_EQ(picture_->width, 160);
        EXPECT_EQ(picture_->height, 90);
        const auto pixel = [&](int x, int y) {
            // Rows lie one after the other with four bytes to a pixel: (80, 45) starts at byte (45
            // * 160 + 80) * 4 = 29120.
            return &picture_->pixels()[(static_cast<size_t>(y) * 160 + static_cast<size_t>(x)) * 4];
        };
        // Both pointers reach into picture_, so they hold until the next play() or the end of the
        // fixture.
        return {pixel(80, 45), pixel(1, 1)};
    }

    fs::path shot_;
    PlayerOptions options_;
    std::shared_ptr<Texture> picture_;
};

TEST_F(PlayerTest, RunsTheFramesAskedForAndWritesTheLastOneAsAPng) {
    options_.frames = 2;
    auto [middle, corner] = play();
    EXPECT_NEAR(middle[0], 255, 2); // 0.2 ambient + 0.8 light on white
    EXPECT_NEAR(corner[2], 255, 2);
    EXPECT_NEAR(corner[0], 0, 2);
    EXPECT_NEAR(corner[3], 255, 0);
}

TEST_F(PlayerTest, FeedsTheInputScriptFrameByFrame) {
    options_.script = InputScript::load(options_.project->file().parent_path() / "scripts/lit.txt");
    options_.frames = 3;
    auto [middle, corner] = play();
    // 0.2 of 255 is 51.
    EXPECT_NEAR(middle[0], 51, 2); // the light went off on frame 3: ambient only
}

TEST_F(PlayerTest, StatsGiveEveryFrameDrawnItsCostsAndCloseWithASummary) {
    const fs::path stats = fs::temp_directory_path() / ("linerunner-stats-" + std::to_string(::getpid()));
    options_.stats = stats;
    // TearDown still removes shot_; removing a file that does not exist is no error.
    options_.screenshot.clear();
    options_.frames = 4;
    std::ostringstream err;
    ASSERT_EQ(playInWindow(options_, err), 0) << err.str();
    std::ifstream in(stats);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    fs::remove(stats);
    // Four frames and the closing summary make five lines.
    ASSERT_EQ(lines.size(), 5u); // every frame is drawn, even offscreen with nobody watching
    for (size_t i = 0; i < 4; ++i) {
        // Searching backwards from position 0 can match only at the start, so this is a test of
        // the line's prefix.
        EXPECT_EQ(lines[i].rfind("{\"frame\":" + std::to_string(i + 1) + ",\"wall_ms\":", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find("\"draw_calls\":"), std::string::npos);
        EXPECT_EQ(lines[i].find("\"triangles\":0,"), std::string::npos) << "the fixture draws a cube";
    }
    // The first frame holds the scene's load.
    EXPECT_NE(lines[0].find(",\"load\":true}"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].find("\"load\""), std::string::npos) << lines[1];
    // Four frames were drawn, yet the summary counts three.
    EXPECT_EQ(lines[4].rfind("{\"summary\":{\"frames\":3,\"fps\":", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find("\"worst_outside_loads_ms\":"), std::string::npos) << lines[4];
}

TEST(FrameSummary, PercentilesAreNearestRankAndTheRateIsFramesOverTime) {
    std::vector<double> wall, cpu;
    for (int i = 1; i <= 100; ++i)
        wall.push_back(i), cpu.push_back(1);
    const FrameTimeSummary s = summarizeFrames(wall, cpu);
    // The times are 1 to 100 ms, so the value at rank n is n itself and the 50th percentile is 50
    // exactly, where interpolation would give 50.5. They add up to 5050 ms, which makes the rate
    // 100 * 1000 / 5050, about 19.8 frames a second.
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.p50Ms, 50);
    EXPECT_DOUBLE_EQ(s.p99Ms, 99);
    EXPECT_DOUBLE_EQ(s.worstMs, 100);
    EXPECT_NEAR(s.fps, 100 * 1000.0 / 5050, 1e-9);
    EXPECT_DOUBLE_EQ(s.cpuMeanMs, 1);
    EXPECT_DOUBLE_EQ(s.worstOutsideLoadsMs, 100); // no frame held a load
    // No frames at all is valid input and gives a count of 0.
    EXPECT_EQ(summarizeFrames({}, {}).frames, 0);
}

TEST(FrameSummary, TheWorstOutsideLoadsLeavesOutTheFramesALoadWasPartOf) {
    const std::vector<double> wall{4, 180, 5, 60, 6}, cpu(5, 1);
    // The flags mark 180 and 60 as load frames, leaving 4, 5 and 6, whose worst is 6. With every
    // frame flagged nothing is left and the figure is 0.
    const FrameTimeSummary s = summarizeFrames(wall, cpu, {false, true, false, true, false});
    EXPECT_DOUBLE_EQ(s.worstMs, 180);
    EXPECT_DOUBLE_EQ(s.worstOutsideLoadsMs, 6);
    EXPECT_DOUBLE_EQ(summarizeFrames(wall, cpu, std::vector<bool>(5, true)).worstOutsideLoadsMs, 0);
}

TEST_F(PlayerTest, ABrokenSceneIsReportedNotThrown) {
    // The failure has to come back as code 2 with the index named in the error text, and no
    // picture may be written.
    options_.sceneIndex = 7;
    std::ostringstream err;
    EXPECT_EQ(playInWindow(options_, err), 2);
    EXPECT_NE(err.str().find("build index 7"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(shot_));
}

TEST_F(PlayerTest, ARecordedRunReplaysToTheSameResult) {
    // The cube level's finish, its presses made a third of the way into their ticks.
    const fs::path content = LR_CONTENT_DIR;
    std::ostringstream timed;
    std::ifstream byFrame(content / "scripts/cube-finish.txt");
    for (std::string line; std::getline(byFrame, line);) {
        // Without a '#' find gives npos, and substr then keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        long frame = 0;
        std::string event;
        // Blank and comment lines fail to read a number and are skipped. The rest of the line
        // keeps its leading space, so frame 61 becomes "1.005556s" followed by that space and the
        // event: (61 - 1 + 1/3) / 60 seconds.
        if (words >> frame && std::getline(words, event))
            timed << std::to_string((static_cast<double>(frame) - 1 + 1.0 / 3) / 60) << "s" << event << "\n";
    }
    const fs::path recorded = shot_.string() + ".run.txt";
    options_.project = Project::load(content);
    options_.sceneIndex = 2;
    options_.script = InputScript::parse(timed.str(), "timed");
    options_.scripted = true;
    options_.frames = 1420;
    options_.record = recorded;
    std::ostringstream err;
    ASSERT_EQ(playInWindow(options_, err), 0) << err.str();
    PrefStore::instance().close();
    ASSERT_TRUE(fs::exists(recorded));

    // Everything but the input file is the same for both runs, so a difference in the traces can
    // come only from the input.
    auto replay = [&](const fs::path& input) {
        RunOptions run;
        run.projectDir = content;
        run.scene = "2";
        run.frames = 1420;
        run.every = 20;
        run.inputFile = input;
        run.watches = {"/Actor.position", "/Actor:CubeMovement.isAlive", "/UI/FinishPanel.active"};
        std::ostringstream out, runErr;
        EXPECT_EQ(runHeadless(run, out, runErr), 0) << runErr.str();
        return out.str();
    };
    const std::string fromRecording = replay(recorded);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both traces in full.
    EXPECT_TRUE(fromRecording == replay(content / "scripts/cube-finish.txt"))
        << "the same trace, byte for byte";
    // Two runs that both fell short could also match; this shows that the level was really
    // finished.
    EXPECT_NE(fromRecording.find("\"/UI/FinishPanel.active\":true"), std::string::npos);
    fs::remove(recorded);
}

} // namespace
} // namespace lr
