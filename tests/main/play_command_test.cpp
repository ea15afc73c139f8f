// `linerunner play` where there is no display: headless from the scene's committed script, or
// offscreen for a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/authoring/course.h"
#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;

const std::string kProject = std::string(LR_TEST_DIR) + "/platform/app/desktop/fixtures/player";

// Hides any display from the child, and restores the environment afterwards.
class PlayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name :
             {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "LSAN_OPTIONS", "LINERUNNER_DATA"}) {
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(name);
        }
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PlayCommand, WithNoDisplayPlaysTheFirstSceneHeadlessFromItsCommittedScript) {
    // Build index 0 is a reserved slot: the first scene with a file is "lit", whose committed
    // script ends on frame 3; the run lasts two seconds more.
    auto r = runLinerunner({"play", "--project", kProject});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"frame\":123,", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"scene\":\"lit\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "{\"stored\":{}}\n");
    EXPECT_NE(r.err.find("no display, playing headless from"), std::string::npos) << r.err;
}

TEST_F(PlayCommand, StoredValuesOfTheRunArePrintedAndKeptOnlyInTheStoreNamed) {
    const fs::path store =
        fs::temp_directory_path() / ("linerunner-play-test-" + std::to_string(::getpid()) + ".sqlite3");
    ASSERT_EQ(
        runLinerunner({"prefs", "--prefs", store.string(), "set", "Percentage1", "float", "42.5"}).exitCode,
        0);
    auto r = runLinerunner(
        {"play", "--project", kProject, "--scene", "lit", "--frames", "5", "--prefs", store.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("{\"stored\":{\"Percentage1\":42.5}}\n"), std::string::npos) << r.out;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(store.string() + suffix);
}

TEST_F(PlayCommand, AScreenshotWithNoDisplayIsDrawnOffscreen) {
    // Mesa's GL drivers lose a few allocations of their own when a window closes; in a sanitizer
    // build the child's leak check would fail on them (the desktop tests check our side).
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const fs::path shot =
        fs::temp_directory_path() / ("linerunner-play-test-" + std::to_string(::getpid()) + ".png");
    auto r = runLinerunner(
        {"play", "--project", kProject, "--scene", "1", "--frames", "2", "--screenshot", shot.string()});
    if (r.err.find("this build has neither") != std::string::npos)
        GTEST_SKIP() << "built without the desktop player";
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(fs::file_size(shot), 100u);
    fs::remove(shot);
}

// A measured run needs a picture to measure: with no display it draws offscreen, as a screenshot
// does; a quality level outside 0..5 is refused.
TEST_F(PlayCommand, StatsWithNoDisplayAreDrawnOffscreenAtTheQualityAsked) {
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1); // Mesa's own allocations, as above
    const fs::path stats =
        fs::temp_directory_path() / ("linerunner-play-stats-" + std::to_string(::getpid()) + ".jsonl");
    auto r = runLinerunner({"play", "--project", kProject, "--scene", "1", "--frames", "3", "--quality", "0",
                            "--stats", stats.string()});
    if (r.err.find("this build has neither") != std::string::npos)
        GTEST_SKIP() << "built without the desktop player";
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(stats);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("{\"frame\":3,"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"summary\":{\"frames\":2,"), std::string::npos) << text;
    fs::remove(stats);

    auto bad = runLinerunner({"play", "--project", kProject, "--quality", "6", "--stats", stats.string()});
    EXPECT_EQ(bad.exitCode, 2) << bad.err;
    EXPECT_FALSE(fs::exists(stats));
}

TEST_F(PlayCommand, ScenesThatCannotBePlayedAreRefused) {
    struct Case {
        const char* scene;
        const char* message;
    };
    for (const Case c :
         {Case{"0", "has no scene in this build yet"}, Case{"reserved", "has no scene in this build yet"},
          Case{"9", "no such scene"}, Case{"nowhere", "no such scene"}, Case{"-1", "no such scene"}}) {
        SCOPED_TRACE(c.scene);
        auto r = runLinerunner({"play", "--project", kProject, "--scene", c.scene});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(PlayCommand, LinerunnerAlonePlaysTheGameFoundWhereLinerunnerDataPoints) {
    setenv("LINERUNNER_DATA", kProject.c_str(), 1);
    auto r = runLinerunner({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"lit\""), std::string::npos) << r.out;
    setenv("LINERUNNER_DATA", (kProject + "/nowhere").c_str(), 1);
    r = runLinerunner({});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("LINERUNNER_DATA names no folder holding project.yaml"), std::string::npos) << r.err;
}

// The classic level writes "playsong" on the frame after its script's first tap (frame 60) starts the song.
TEST_F(PlayCommand, LogLinesGoToTheLogFileAsJsonLinesAndToTheTerminalOnlyWhenVerbose) {
    const fs::path json =
        fs::temp_directory_path() / ("linerunner-play-log-" + std::to_string(::getpid()) + ".jsonl");
    const std::vector<std::string> args = {"play",
                                           "--project",
                                           LR_CONTENT_DIR,
                                           "--scene",
                                           "classic",
                                           "--input",
                                           std::string(LR_CONTENT_DIR) + "/scripts/control.txt",
                                           "--frames",
                                           "90"};
    std::vector<std::string> logged = args;
    logged.insert(logged.end(), {"--log", json.string()});
    auto r = runLinerunner(logged);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("playsong"), std::string::npos) << r.err;
    std::ifstream in(json);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, R"({"frame":61,"level":"info","text":"playsong"})");
    fs::remove(json);

    std::vector<std::string> verbose = args;
    verbose.push_back("--verbose");
    r = runLinerunner(verbose);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("\nplaysong\n"), std::string::npos) << r.err;

    // A log that cannot be written ends the session with exit 2, as it ends a run; headless and
    // in a window alike.
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--log", "/dev/full"});
    r = runLinerunner(full);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("cannot write --log /dev/full"), std::string::npos) << r.err;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1); // Mesa's own leaks, as for screenshots
    r = runLinerunner(full);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("cannot write --log /dev/full"), std::string::npos) << r.err;
}

// The menu logs its quality step every frame; a person reading the terminal sees it once.
TEST_F(PlayCommand, AVerboseTerminalShowsALineThatRepeatsEveryFrameOnce) {
    const fs::path prefs = fs::temp_directory_path() / ("linerunner-verbose-" + std::to_string(::getpid()));
    fs::remove(prefs);
    ASSERT_EQ(runLinerunner({"prefs", "--prefs", prefs.string(), "set", "qua", "int", "2"}).exitCode, 0);
    auto r = runLinerunner({"play", "--project", LR_CONTENT_DIR, "--scene", "menu", "--frames", "120",
                            "--verbose", "--prefs", prefs.string()});
    fs::remove(prefs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto first = r.err.find("\nqua 2\n");
    ASSERT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("\nqua 2\n", first + 1), std::string::npos) << r.err;
}

} // namespace
} // namespace lr::test

namespace lr::test {

// --from-crown and --from-beat start a laid level part way: the run that follows, with no press,
// misses the next corner and breaks there, so the best stored is how far along that corner is.
TEST_F(PlayCommand, FromACrownOrABeatTheLevelGoesOnFromThere) {
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    TempFolder dir;
    fs::copy_file(std::string(LR_CONTENT_DIR) + "/songs/demo.ogg", dir.path / "song.ogg");
    std::ofstream(dir.path / "part.course.yaml") << "song: song.ogg\ntempo: 120\nlevel: 61\n"
                                                    "legs: [4, 4, {beats: 4, crown: true}, 4, 8]\n";
    const course::Result laid = course::make(course::read(dir.path / "part.course.yaml"), dir.path);
    std::ofstream(dir.path / "none.txt") << "# no presses: offscreen would play part-finish.txt\n";
    for (const auto& [option, value] :
         std::vector<std::pair<std::string, std::string>>{{"--from-crown", "1"}, {"--from-beat", "8"}}) {
        const fs::path store = dir.path / (option.substr(2) + ".sqlite3");
        auto r = runLinerunner({"play", laid.scene.string(), option, value, "--input",
                                (dir.path / "none.txt").string(), "--frames", "240", "--screenshot",
                                (dir.path / "shot.png").string(), "--prefs", store.string()});
        if (r.err.find("this build has neither") != std::string::npos)
            GTEST_SKIP() << "built without the desktop player";
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto best = runLinerunner({"prefs", "get", "Percentage61", "--prefs", store.string()});
        ASSERT_EQ(best.exitCode, 0) << option << ": no run was stored";
        const double percent = std::stod(best.out.substr(6));
        // The percentage is of the 98 s song. Both start on leg 2 (beats 8 to 12, the crown at 10)
        // and break past its corner at 6 s, 6 %; a run from the start breaks past the first, at 2 %.
        EXPECT_NEAR(percent, 6.19, 0.05) << option << " " << best.out;
    }
}

} // namespace lr::test
