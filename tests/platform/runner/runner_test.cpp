// The runner as level authors and CI use it: trace format, determinism, input scripts, watches,
// errors with exit code 2, and the preference store shared with `linerunner prefs`.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// kJukebox is built from kFixtures and must stay below it: globals in one source file are set up
// in the order they are written.
const std::string kFixtures = std::string(LR_TEST_DIR) + "/platform/runner/fixtures/";
const std::string kJukebox = kFixtures + "jukebox.yaml";

} // namespace

TEST(Runner, PrintsOneLinePerSampledFrameAndAlwaysTheLast) {
    auto r = runLinerunner(
        {"run", kJukebox, "--frames", "25", "--every", "10", "--watch", "time", "--watch", "scene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto out = Trace(r.out).lines();
    // Frames are counted from 1, so sampling by tens prints 10 and 20, and 25 is added as the last
    // although it is no multiple of 10.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rfind("{\"frame\":10,\"time\":", 0), 0u) << out[0];
    EXPECT_NE(out[0].find("\"values\":{\"time\":"), std::string::npos);
    EXPECT_NE(out[0].find("\"scene\":\"jukebox\""), std::string::npos);
    EXPECT_EQ(out[2].rfind("{\"frame\":25,", 0), 0u);
}

// Runs two separate processes and compares their whole output, so the physics, the audio clock,
// the seed and the way numbers are printed all have to repeat.
TEST(Runner, SameArgumentsGiveTheSameBytes) {
    std::vector<std::string> args{"run",      kJukebox,
                                  "--frames", "120",
                                  "--seed",   "7",
                                  "--input",  kFixtures + "pause.txt",
                                  "--watch",  "/Crate.position",
                                  "--watch",  "/Crate:Rigidbody.velocity",
                                  "--watch",  "/Music:AudioSource.time"};
    auto a = runLinerunner(args);
    auto b = runLinerunner(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Without --every each frame gets a line.
    EXPECT_EQ(Trace(a.out).lines().size(), 120u);
}

TEST(Runner, ScriptCallsReachComponentsInTheirFrame) {
    auto r = runLinerunner({"run", kJukebox, "--frames", "70", "--input", kFixtures + "pause.txt", "--watch",
                            "/Music:AudioSource.isPlaying", "--watch", "/Music:AudioSource.time", "--watch",
                            "/Radio Two:AudioSource.isPlaying"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto out = Trace(r.out).lines();
    // Line i holds frame i + 1. Index 28 is frame 29, the last before the pause, and index 29 is
    // frame 30, which must already show it: a call takes effect in the frame it is scripted for,
    // not the one after.
    EXPECT_NE(out[28].find("\"/Music:AudioSource.isPlaying\":true"), std::string::npos) << out[28];
    EXPECT_NE(out[29].find("\"/Music:AudioSource.isPlaying\":false"), std::string::npos) << out[29];
    EXPECT_NE(out[60].find("\"/Music:AudioSource.isPlaying\":true"), std::string::npos) << out[60];
    EXPECT_NE(out[38].find("\"/Radio Two:AudioSource.isPlaying\":true"), std::string::npos) << out[38];
    EXPECT_NE(out[39].find("\"/Radio Two:AudioSource.isPlaying\":false"), std::string::npos) << out[39];
    // Paused for frames 30 to 60: the song is 31 frames behind the clock at the end.
    auto timeOf = [](const std::string& line) {
        // 18 is the length of the text searched for, from the A to the colon, so the number starts
        // right there; stod stops at the first character that is not part of it.
        return std::stod(line.substr(line.find("AudioSource.time\":") + 18));
    };
    // 70 frames less 31 paused leave 39, or 0.65 s at 60 frames a second. Two frames of slack
    // allow for where in a frame the clock is read.
    EXPECT_NEAR(timeOf(out[69]), 39.0 / 60.0, 2.0 / 60.0);
}

// An object that does not exist prints null, while one that is switched off is still found and
// prints false. A tag watch prints how many objects carry the tag.
TEST(Runner, WatchesTagsAbsentObjectsAndTimeScale) {
    auto r = runLinerunner({"run", kJukebox, "--frames", "1", "--watch", "tag:Crate", "--watch",
                            "/Nobody.position", "--watch", "timescale", "--watch", "/Spare.active", "--watch",
                            "/Crate.tag"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"tag:Crate\":1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"/Nobody.position\":null"), std::string::npos);
    EXPECT_NE(r.out.find("\"timescale\":1"), std::string::npos);
    EXPECT_NE(r.out.find("\"/Spare.active\":false"), std::string::npos);
    EXPECT_NE(r.out.find("\"/Crate.tag\":\"Crate\""), std::string::npos);
}

TEST(Runner, TheBundledExampleComesToRestOnItsFloor) {
    // `every` equals `frames`, so the trace has a sample at frame 120, the one read below.
    const TracedRun r = runScene({.file = std::string(LR_CONTENT_DIR) + "/examples/falling-cube.yaml",
                                  .frames = 120,
                                  .every = 120,
                                  .watches = {"/Cube.position"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<float> cube = r.trace.vec(120, "/Cube.position");
    ASSERT_EQ(cube.size(), 3u) << r.out;
    // Index 1 is the height of the cube's centre: the floor's top at 0.5 plus half a cube.
    EXPECT_NEAR(cube[1], 1.0f, 0.01f) << "a unit cube resting on a floor whose top is at 0.5";
}

TEST(Runner, AWatchTakesOneValueAndOneThatNeverNamesAnythingIsWarnedAtTheEnd) {
    // The scene file may follow a watch: it is not taken as a second watch.
    auto r = runLinerunner(
        {"run", "--frames", "2", "--watch", "/Nobody.position", "--watch", "/Crate.tag", kJukebox});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"/Nobody.position\":null"), std::string::npos) << r.out;
    // The whole of the error output is compared: one warning, though the object was absent in both
    // frames, and none for /Crate.tag, which was found. A warning leaves the exit code at 0.
    EXPECT_EQ(r.err,
              "linerunner run: warning: --watch /Nobody.position: no object /Nobody in the whole run\n");
}

TEST(Runner, AnAnimatorStateThatDoesNotReadNamesItsFileLineAndObject) {
    TempFolder dir;
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before the runner starts. The first state has three numbers and reads well; the second has
    // two and is the one to be refused.
    std::ofstream(dir.path / "anim.yaml") << "objects:\n  - name: Door\n    components:\n"
                                             "      - type: Animator\n        states:\n"
                                             "          - \"open position 0=0,0,0\"\n"
                                             "          - \"open position 1=2,0\"\n";
    auto r = runLinerunner({"run", (dir.path / "anim.yaml").string(), "--frames", "1"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("anim.yaml:7:13: object /Door (Animator), field states: animator state 'open "
                         "position 1=2,0'"),
              std::string::npos)
        << r.err;
}

// `what` names the test and `expected` is a piece of the message, not all of it. GoogleTest finds
// PrintTo by itself and prints the description in place of the struct's contents.
struct BadRun {
    const char* what;
    std::vector<std::string> args;
    std::string expected;
    friend void PrintTo(const BadRun& b, std::ostream* os) { *os << b.what; }
};

class RunnerErrors : public ::testing::TestWithParam<BadRun> {};

// The files for all cases are written each time into a fresh folder, whichever one the case uses.
// The cases are listed before that folder exists, so they write $DIR where its path belongs.
TEST_P(RunnerErrors, ExitWithTwoAndOneClearMessage) {
    TempFolder dir;
    std::ofstream(dir.path / "bad.txt") << "5 key Space\n7 jump\n";
    std::ofstream(dir.path / "bad.yaml") << "objects:\n  - name: A\n    scale: wide\n";
    // One frame beyond the longest run of 10000000.
    std::ofstream(dir.path / "late.txt") << "10000001 key Space\n";
    std::ofstream(dir.path / "when.txt") << "1.5s pointer\n-0.5s pointer\n";
    // Nothing ever writes to this pipe. An ordinary open for reading would wait for a writer and
    // hang the test, so the runner has to turn it down without waiting.
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    std::ofstream(dir.path / "huge.txt") << "1 pointer\n";
    // Growing the file fills it with zeros up to one byte over 16 MiB. Its first line is a good
    // command, so the size is what gets it refused.
    std::filesystem::resize_file(dir.path / "huge.txt", (std::size_t{16} << 20) + 1);
    std::vector<std::string> args;
    for (std::string a : GetParam().args) {
        // Replaces the first $DIR in an argument; a second one in the same argument would stay as
        // it is.
        if (auto at = a.find("$DIR"); at != std::string::npos) a.replace(at, 4, dir.path.string());
        args.push_back(a);
    }
    auto r = runLinerunner(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    // One newline means one message, with no usage text or follow-up error after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one message: " << r.err;
    // Nothing may reach the output, so the arguments, scene and script have to be checked before
    // the first frame is printed.
    EXPECT_TRUE(r.out.empty()) << r.out;
}

// The numbers sit just past what each type or limit holds: twenty nines exceed 2^64 (about
// 1.8e19), 1e400 exceeds the largest double (about 1.8e308), and 1e-300 is a valid double that
// becomes 0 as a float. A frame time of 0.0000009 is 0.9 microseconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerErrors,
    ::testing::Values(
        BadRun{"frames", {"run", kJukebox, "--frames", "0"}, "--frames"},
        BadRun{"script line", {"run", kJukebox, "--input", "$DIR/bad.txt"}, "bad.txt:2:"},
        BadRun{"scene file", {"run", "$DIR/bad.yaml"}, "bad.yaml:3:"},
        BadRun{"missing scene", {"run", "$DIR/none.yaml"}, "none.yaml"},
        BadRun{"watch", {"run", kJukebox, "--watch", "/Music:AudioSource"}, "/Music:AudioSource"},
        BadRun{"scene and project", {"run"}, "give a scene file"},
        BadRun{"unknown scene name", {"run", "--project", LR_CONTENT_DIR, "--scene", "nowhere"}, "nowhere"},
        // Numbers out of range are refused, never wrapped or saturated.
        BadRun{"frames in exponent form", {"run", kJukebox, "--frames", "1e20"}, "--frames: \"1e20\""},
        BadRun{"frames beyond 64 bits", {"run", kJukebox, "--frames", "99999999999999999999"}, "--frames"},
        BadRun{"frames beyond the longest run", {"run", kJukebox, "--frames", "10000001"}, "1 to 10000000"},
        BadRun{"endless frame time", {"run", kJukebox, "--dt", "inf"}, "--dt"},
        BadRun{"frame time beyond a double", {"run", kJukebox, "--dt", "1e400"}, "--dt"},
        BadRun{"frame time that rounds to 0", {"run", kJukebox, "--dt", "1e-300"}, "--dt: \"1e-300\""},
        BadRun{"frame time under a microsecond", {"run", kJukebox, "--dt", "0.0000009"}, "--dt"},
        BadRun{"negative seed", {"run", kJukebox, "--seed", "-1"}, "--seed"},
        BadRun{"every in exponent form", {"run", kJukebox, "--every", "1e20"}, "--every"},
        BadRun{"script time before the first tick",
               {"run", kJukebox, "--input", "$DIR/when.txt"},
               "when.txt:2:"},
        BadRun{"display rate of none", {"run", kJukebox, "--display-fps", "0"}, "--display-fps"},
        BadRun{
            "jitter without a display", {"run", kJukebox, "--display-jitter", "5"}, "--display-jitter needs"},
        BadRun{"script frame beyond the longest run",
               {"run", kJukebox, "--input", "$DIR/late.txt"},
               "late.txt:1:"},
        // Only a plain script of bounded size is read.
        BadRun{"script from a device",
               {"run", kJukebox, "--input", "/dev/zero"},
               "/dev/zero: the input script is not a plain file"},
        BadRun{"script from a pipe",
               {"run", kJukebox, "--input", "$DIR/fifo"},
               "fifo: the input script is not a plain file"},
        BadRun{"script that is a folder",
               {"run", kJukebox, "--input", "$DIR"},
               "the input script is not a plain file"},
        BadRun{"huge script", {"run", kJukebox, "--input", "$DIR/huge.txt"}, "larger than 16 MiB"}),
    [](const auto& info) {
        // Test names allow letters, digits and underscores, so anything else becomes an
        // underscore. Two descriptions that differ just in punctuation would clash.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Runner, AFullDiskEndsTheRunWithOneMessage) {
    // On Linux every write to /dev/full fails as if the disk were full. The shell is there for the
    // redirection, and exec puts the runner in its place, so the exit code and message are the
    // runner's own. The paths stand in single quotes and may not contain one.
    auto r = runProcess("/bin/sh", {"-c", std::string("exec '") + LR_RUNNER + "' run '" + kJukebox +
                                              "' --frames 50 >/dev/full"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "linerunner run: cannot write the output (No space left on device)\n");
}

// Each command is a process of its own, so a value can pass from one to the next through the file
// alone.
TEST(RunnerPrefs, TheStoreIsSharedAcrossProcessesAndIsolatedByPrefs) {
    TempFolder dir;
    std::string file = (dir.path / "prefs.sqlite3").string();
    ASSERT_EQ(runLinerunner({"prefs", "--prefs", file, "set", "Crowns8", "int", "3"}).exitCode, 0);
    ASSERT_EQ(runLinerunner({"prefs", "set", "Percentage8", "float", "62.5", "--prefs", file}).exitCode, 0)
        << "--prefs after the action's arguments";
    auto got = runLinerunner({"prefs", "--prefs", file, "get", "Crowns8"});
    EXPECT_EQ(got.out, "int 3\n");
    auto r = runLinerunner({"run", kJukebox, "--frames", "1", "--prefs", file, "--watch", "prefs:Crowns8",
                            "--watch", "prefs:Percentage8", "--watch", "prefs:Missing"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Values keep their types and the order of the watches, and a key that was never set prints
    // null.
    EXPECT_NE(r.out.find("\"prefs:Crowns8\":3,\"prefs:Percentage8\":62.5,\"prefs:Missing\":null"),
              std::string::npos)
        << r.out;
    ASSERT_EQ(runLinerunner({"prefs", "--prefs", file, "remove", "Crowns8"}).exitCode, 0);
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file, "list"}).out, "\"Percentage8\" float 62.5\n");
    // Exit code 1 means the key is not there; 2, on the next line, means the command itself was
    // wrong.
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file, "get", "Crowns8"}).exitCode, 1);
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file, "set", "X", "int", "many"}).exitCode, 2);
}

TEST(RunnerPrefs, ARunWithoutPrefsAndReadingAMissingStoreLeaveNothingBehind) {
    TempFolder dir;
    // The folder "sub" does not exist yet, so a store opened in the usual creating way would leave
    // it behind.
    const std::string file = (dir.path / "sub" / "prefs.sqlite3").string();
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file, "list"}).exitCode, 0);
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file, "get", "Crowns8"}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "sub")) << "reading created the store's folder";
    // A run stores in memory: the game's own store (under XDG_DATA_HOME) is never written.
    ASSERT_EQ(runLinerunner({"prefs", "set", "Crowns8", "int", "2"}).exitCode, 0);
    // Prints frame 6100 alone, by which the script has finished the level and the game has saved
    // its percentage. The watch proves that the run did store something.
    auto r = runLinerunner({"run", "--project", LR_CONTENT_DIR, "--scene", "demo", "--input",
                            std::string(LR_CONTENT_DIR) + "/scripts/demo-finish.txt", "--frames", "6100",
                            "--every", "6100", "--watch", "prefs:Percentage8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"prefs:Percentage8\":100"), std::string::npos) << r.out;
    // An exact match: had the run written to the store on disk, Percentage8 would be listed too.
    // It also needs the default store to be empty when the test starts.
    EXPECT_EQ(runLinerunner({"prefs", "list"}).out, "\"Crowns8\" int 2\n");
}

// The damage must not show in the exit code: the set succeeds, and a later process reads the value
// back from a new store at the same path.
TEST(RunnerPrefs, ADamagedStoreIsMovedAsideAndTheGameGoesOn) {
    TempFolder dir;
    auto file = dir.path / "prefs.sqlite3";
    std::ofstream(file) << "this is not a database, and it is long enough to look like a header...";
    auto r = runLinerunner({"prefs", "--prefs", file.string(), "set", "Crowns8", "int", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(runLinerunner({"prefs", "--prefs", file.string(), "get", "Crowns8"}).out, "int 1\n");
    // Looks for the old file by its name, since the rest of the name after ".damaged-" is not
    // fixed here. What the file holds is not compared.
    bool movedAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        movedAside |= e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(movedAside);
}

} // namespace lr::test
