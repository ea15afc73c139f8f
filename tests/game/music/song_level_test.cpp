// Levels from songs: each difficulty lays a course that its own finish script plays to the finish,
// with more turns the harder it is and never two closer than a playable gap; the same song and
// difficulty give the same folder byte for byte; a file that is no song, or a song with no beat,
// gets its message and leaves nothing behind. `linerunner from-song` prints what it made as JSON.
// What it makes is an ordinary level: `linerunner check` passes it and the level select shows it
// on the page of dropped-in levels by its title.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "game/music/course_plan.h"
#include "game/music/song_level.h"
#include "game/music/synth_song.h"
#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;
namespace music = game::music;

// A level select with its four places and the pages component (a label for two of them).
const std::filesystem::path kSelectFixture =
    std::filesystem::path(LR_TEST_DIR) / "game/frontend/select_pages.yaml";

// Maps each file's bare name to its bytes. Leaving the folder out of the key lets two folders be
// compared with one ==, which catches a missing or extra file as well as a changed byte; binary
// mode keeps line ends as they are.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

// Takes the frame number at the start of each script line; stol stops at the first character that
// is not part of the number. Blank lines and # comments are skipped, and another line without a
// leading number would throw.
std::vector<long> pressFrames(const fs::path& script) {
    std::vector<long> frames;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') frames.push_back(std::stol(line));
    return frames;
}

// Each test gets its own folder and its own freshly made song. The options are fixed, seed
// included, so the tests work on the same music.
class SongLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running, so the tests may take the song
        // as made.
        if (!haveSongsynth()) GTEST_SKIP() << "songsynth is not built";
        song = synthSong(dir.path, "Night Drive.ogg",
                         {"--bpm", "132", "--seconds", "40", "--key", "E", "--seed", "4"});
    }
    music::SongLevel make(music::Difficulty d, const fs::path& levels) {
        return music::makeSongLevel({song.file, d, levels, true, {}, {}});
    }
    TempFolder dir;
    SynthSong song;
};

TEST_F(SongLevelTest, EachDifficultyFinishesByItsOwnScript) {
    // Holds the press count of the difficulty before. It works only because the loop goes from
    // easy to hard; starting at 0, it lets easy pass with a single press.
    std::size_t fewer = 0;
    for (music::Difficulty d :
         {music::Difficulty::easy, music::Difficulty::normal, music::Difficulty::hard}) {
        SCOPED_TRACE(music::nameOf(d));
        const music::SongLevel level = make(d, dir.path / "levels");
        EXPECT_TRUE(level.finished);
        EXPECT_EQ(level.folder.filename(), std::string("night-drive-") + music::nameOf(d));
        // Two percent of 132 is 2.64, so a tempo from 129.36 to 134.64 passes.
        EXPECT_NEAR(level.tempo, 132, 132 * 0.02);
        // Only "level.yaml" starts with an l and stands as it is; the other three are endings put
        // after the folder's name, as in night-drive-easy-finish.txt.
        for (const char* file : {"level.yaml", ".course.yaml", "-finish.txt", ".ogg"})
            EXPECT_TRUE(
                fs::exists(level.folder / ((file[0] == 'l' ? "" : level.folder.filename().string()) + file)))
                << file;

        // Played again here, as a player's run would go: it reaches the finish and stays alive.
        const fs::path script = level.folder / (level.folder.filename().string() + "-finish.txt");
        // The run goes 60 frames past the finish, so a line that fails just after it is still
        // noticed. Sampling at the same interval as the length puts the last sample at the end of
        // the run.
        const TracedRun run =
            runScene({.file = level.scene.string(),
                      .input = script.string(),
                      .frames = level.finishFrame + 60,
                      .every = level.finishFrame + 60,
                      .watches = {"/Line:MainLine.Finished", "/Session:GameEditor.CheckpointGot"}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.trace.flag(run.trace.last(), "/Line:MainLine.Finished"));
        EXPECT_EQ(run.trace.num(run.trace.last(), "/Session:GameEditor.CheckpointGot"), level.crowns);

        const ProcessResult check = runLinerunner({"check", level.scene.string()});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

        const std::vector<long> presses = pressFrames(script);
        // The script has one press more than the course has turns. The gap check below starts at i
        // = 2 and so leaves out the interval that follows this first press.
        ASSERT_EQ(presses.size(), static_cast<std::size_t>(level.turns) + 1);
        EXPECT_GT(presses.size(), fewer) << "harder, more turns";
        fewer = presses.size();
        // The gap is in seconds and the presses are in frames, 60 to a second. Rounding down
        // allows for presses falling on whole frames: a gap of 0.21 s would be 12.6 frames, and 12
        // is accepted.
        for (std::size_t i = 2; i < presses.size(); ++i)
            EXPECT_GE(presses[i] - presses[i - 1], std::floor(60 * music::playableGap(level.speed)));
    }
}

// This works in the player's own levels folder, not in the temporary one, because the runner
// started below is given no other place to look for dropped-in levels.
TEST_F(SongLevelTest, TheLevelsAppearOnTheSelectByTheirTitles) {
    const fs::path levels = music::playerLevelsFolder();
    ASSERT_FALSE(levels.empty());
    // Levels left from before would take places on the page and change the "1 / 1" expected below.
    fs::remove_all(levels);
    make(music::Difficulty::easy, levels);
    make(music::Difficulty::hard, levels);
    std::filesystem::copy_file(kSelectFixture, dir.path / "select.yaml");
    std::ofstream(dir.path / "project.yaml") << "scenes:\n  - {name: select, file: select.yaml}\n";
    // The page is turned at frame 5 and the run ends at frame 6, where the labels are read.
    std::ofstream(dir.path / "next.txt") << "5 call /Pages levelpages.nextpage\n";
    const ProcessResult r = runLinerunner(
        {"run", "--project", dir.path.string(), "--scene", "select", "--input",
         (dir.path / "next.txt").string(), "--frames", "6", "--watch", "/UI/T1:Text.text", "--watch",
         "/UI/T2:Text.text", "--watch", "/UI/Page:Text.text", "--watch", "/Rig:mapcontroller.scene1"});
    // Cleared before the first assertion, since a failed ASSERT returns at once and would leave
    // the two levels behind.
    fs::remove_all(levels);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace t(r.out);
    // raw gives the value as it stands in the trace, with its JSON quotes, so the expected text
    // carries them too.
    EXPECT_EQ(t.raw(6, "/UI/T1:Text.text"), "\"Night Drive (easy)\"");
    EXPECT_EQ(t.raw(6, "/UI/T2:Text.text"), "\"Night Drive (hard)\"");
    EXPECT_EQ(t.raw(6, "/UI/Page:Text.text"), "\"Your levels 1 / 1\"");
    EXPECT_GT(t.num(6, "/Rig:mapcontroller.scene1"), 0) << "the card leads to the level's scene";
}

// The two parent folders differ while the level folders share a name, so a path written into a
// level would show as a difference. The third level goes over the first, where a leftover or
// appended file would show.
TEST_F(SongLevelTest, TheSameSongAndDifficultyGiveTheSameLevel) {
    const music::SongLevel a = make(music::Difficulty::hard, dir.path / "a");
    const music::SongLevel b = make(music::Difficulty::hard, dir.path / "b");
    EXPECT_EQ(filesOf(a.folder), filesOf(b.folder));
    const music::SongLevel again = make(music::Difficulty::hard, dir.path / "a");
    EXPECT_EQ(filesOf(again.folder), filesOf(b.folder)) << "made again over itself";
}

// The three files fail at different points: text under a song's extension, real audio with no
// parts playing, and a path where nothing exists.
TEST_F(SongLevelTest, WhatGivesNoLevelSaysWhyAndStoresNothing) {
    std::ofstream(dir.path / "notes.mp3") << "a list of songs to buy";
    const ProcessResult silence =
        runProcess((fs::path(LR_RUNNER).parent_path() / "songsynth").string(),
                   {(dir.path / "silence.wav").string(), "--parts", "none", "--seconds", "20"});
    ASSERT_EQ(silence.exitCode, 0) << silence.err;
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"notes.mp3", "not a song"}, {"silence.wav", "no playable course"}, {"gone.ogg", "gone.ogg"}};
    // The cases share this folder, so what one stored would also fail those after it. The folder
    // itself may be made, as long as it stays empty.
    const fs::path levels = dir.path / "levels";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ProcessResult r =
            runLinerunner({"from-song", (dir.path / c.file).string(), "--out", levels.string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The JSON result goes to the standard output, so a failure must leave that empty and put
        // its message on the error stream.
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(!fs::exists(levels) || fs::is_empty(levels)) << "nothing stored";
    }
    // An unknown difficulty is a mistake in the command line and exits with 2, unlike a song that
    // gives no level, which exits with 1.
    EXPECT_EQ(runLinerunner({"from-song", song.file.string(), "--difficulty", "brutal"}).exitCode, 2);
}

TEST_F(SongLevelTest, FromSongPrintsTheTempoTheBeatsAndTheProof) {
    const ProcessResult r = runLinerunner({"from-song", song.file.string(), "--difficulty", "easy", "--out",
                                           (dir.path / "levels").string(), "--reference"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"difficulty\":\"easy\""), std::string::npos) << r.out;
    // Matches only the first digits, so 131.9 and 132.4 both pass and the test does not hang on
    // the exact estimate.
    EXPECT_NE(r.out.find("\"tempo\":13"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"beats\":"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"proof\":{\"finished\":true"), std::string::npos) << r.out;
    const fs::path folder = dir.path / "levels" / "night-drive-easy";
    EXPECT_FALSE(fs::exists(folder / "night-drive-easy.ogg")) << "a reference, not a copy";
    std::ifstream level(folder / "level.yaml");
    const std::string text{std::istreambuf_iterator<char>(level), std::istreambuf_iterator<char>()};
    // The level must name the song by its full, normalized path, so the expected text is built in
    // the same form.
    const std::string where = fs::absolute(song.file).lexically_normal().string();
    EXPECT_NE(text.find("song: \"" + where + "\""), std::string::npos) << text;
}

} // namespace
} // namespace lr::test
