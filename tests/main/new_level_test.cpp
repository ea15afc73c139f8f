// `linerunner new-level` writes a level that loads, plays its song and finishes by its script,
// with its scene and its card in the project, and refuses what it cannot lay without leaving
// anything behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// Passed to the command by path; the level is expected to end up with its own copy, named after
// the level.
const std::string kSong = std::string(LR_CONTENT_DIR) + "/songs/demo.ogg";

// A file that cannot be opened reads as an empty string, not as an error.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(NewLevel, WritesALevelThatFinishesByItsScriptAndIsInTheProject) {
    TempFolder dir;
    // The unnamed stream closes at the end of the statement, so the child process finds the whole
    // file on disk. The project has a scenes list but no levels list: one has to be extended, the
    // other created.
    std::ofstream(dir.path / "project.yaml") << "# my game\nscenes:\n  - {name: menu, file: menu.yaml}\n";
    std::ofstream(dir.path / "menu.yaml") << "name: menu\nobjects: []\n";
    const ProcessResult r = runLinerunner({"new-level", "sunrise", "--song", kSong, "--bpm", "128",
                                           "--offset", "250", "--project", dir.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::filesystem::path level = dir.path / "levels" / "sunrise";
    for (const char* f :
         {"sunrise.course.yaml", "sunrise.yaml", "sunrise-finish.txt", "sunrise-crown1.txt", "sunrise.ogg"})
        EXPECT_TRUE(std::filesystem::exists(level / f)) << f;
    const std::string project = read(dir.path / "project.yaml");
    EXPECT_NE(
        project.find(
            "  - {name: menu, file: menu.yaml}\n  - {name: sunrise, file: levels/sunrise/sunrise.yaml}\n"),
        std::string::npos)
        << project;
    // The match stops at the opening bracket, so the colour chosen for the card is left open.
    EXPECT_NE(
        project.find(
            "levels:\n  - {name: sunrise, scene: sunrise, preview: levels/sunrise/sunrise.ogg, color: ["),
        std::string::npos)
        << project;
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(project.rfind("# my game\n", 0), 0u) << "the author's comments stay";

    // At 60 frames a second this is 15 s of play. The trace keeps one frame in 30, so the frames
    // asked about below, 120 and 900, have to be multiples of 30.
    const TracedRun run = runScene(
        {.project = dir.path.string(),
         .scene = "sunrise",
         .input = (level / "sunrise-finish.txt").string(),
         .frames = 900,
         .every = 30,
         .watches = {"/Line:AudioSource.isPlaying", "/Line:MainLine.Finished", "prefs:Percentage101"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.trace.flag(120, "/Line:AudioSource.isPlaying")) << "the song plays";
    EXPECT_TRUE(run.trace.flag(900, "/Line:MainLine.Finished"));
    // The key ends in the level's number: the first level added to a project without any is
    // expected to get 101.
    EXPECT_EQ(run.trace.num(900, "prefs:Percentage101"), 100);

    const ProcessResult check = runLinerunner({"check", "--project", dir.path.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

TEST(NewLevel, ASongTooShortForTheFirstCourseIsRefusedAndNothingIsLeft) {
    TempFolder dir;
    std::ofstream(dir.path / "project.yaml") << "scenes:\n  - {name: menu, file: menu.yaml}\n";
    const std::string before = read(dir.path / "project.yaml");
    // At 10 beats a minute one beat lasts 6 s, against about 0.47 s at the 128 used above, so the
    // same song no longer holds the first course.
    const ProcessResult r =
        runLinerunner({"new-level", "slow", "--song", kSong, "--bpm", "10", "--project", dir.path.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("the first course needs"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "levels" / "slow"));
    EXPECT_EQ(read(dir.path / "project.yaml"), before);
}

} // namespace
} // namespace lr::test
