// The level select's My music page, played through the runner on the bundled select: a song picked
// from the game's own list of the music folder (no desktop portal here) becomes a card, with its
// progress on the page on the way, and the level on it finishes by its own script and puts its
// record on the card; a file that gives no level says what from-song says and stores nothing; a
// card is removed only after the player confirms, and only its own folder goes. Every text the
// page shows has an entry in every language.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "game/music/song_level.h"
#include "game/music/song_level_file.h"
#include "game/music/synth_song.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/project.h"
#include "platform/scene/text_tables.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;
namespace music = game::music;

const std::string kStatus = "/Canvas/Select/MyMusic/Status:Text.text";
const std::string kCard1 = "/Canvas/Select/Card1/Name:Text.text";
const std::string kBest1 = "/Canvas/Select/Card1/Best:Text.text";
const std::string kTries1 = "/Canvas/Select/Card1/Attempts:Text.text";
const std::string kRecord1 = "/Canvas/Select/Card1/Record:RecordCard.LevelID";
const std::string kPercent = "/MyMusic:mymusicpage.percent";

std::string unquoted(const std::string& raw) {
    std::string s = raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : raw;
    for (std::size_t at; (at = s.find("\\\"")) != std::string::npos;)
        s.replace(at, 2, "\"");
    return s;
}

class MyMusicPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveSongsynth()) GTEST_SKIP() << "songsynth is not built";
        // No desktop portal: "Add a song" opens the game's own list.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
        musicDir = dir.path / "Music";
        fs::create_directories(musicDir / "old");
        setenv("XDG_MUSIC_DIR", musicDir.c_str(), 1);
        song = synthSong(musicDir, "Night Drive.ogg", {"--bpm", "120", "--seconds", "30", "--seed", "3"});
        std::ofstream(musicDir / "notes.txt") << "not a song";
        levels = music::playerLevelsFolder();
        fs::remove_all(levels);
    }
    void TearDown() override {
        fs::remove_all(levels);
        unsetenv("XDG_MUSIC_DIR");
    }

    // The bundled second select page, played with `script` and sampled every frame.
    Trace select(const std::string& script, long frames, std::vector<std::string> watches,
                 const std::string& prefs = "") {
        const fs::path input = dir.path / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(input) << script;
        const TracedRun run = runScene({.scene = "select2",
                                        .input = input.string(),
                                        .prefs = prefs,
                                        .frames = frames,
                                        .watches = watches});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        for (long f : run.trace.frames())
            for (const std::string& w : watches)
                if (const std::string v = run.trace.raw(f, w); v.size() > 2 && v[0] == '"')
                    shown.insert(unquoted(v));
        return run.trace;
    }

    // Every text the page showed has an entry in every language (names of songs and files aside).
    void expectTranslated(const std::set<std::string>& data) {
        const auto project = Project::load(LR_CONTENT_DIR);
        for (const std::string& text : shown) {
            if (data.count(text)) continue;
            for (int language : project->texts()->languages())
                EXPECT_TRUE(project->texts()->has(text, language))
                    << "language " << language << " has no entry for \"" << text << "\"";
        }
    }

    TempFolder dir;
    fs::path musicDir, levels;
    SynthSong song;
    std::set<std::string> shown;
    int runs = 0;
};

TEST_F(MyMusicPageTest, ASongFromTheMusicFolderBecomesACardWhoseLevelFinishesAndKeepsItsRecord) {
    const std::vector<std::string> list = {"/Canvas/SongFiles/Heading:Text.text",
                                           "/Canvas/SongFiles/Row1/Label:Text.text",
                                           "/Canvas/SongFiles/Row2/Label:Text.text",
                                           "/Canvas/SongFiles/Row3.active", "/Canvas/SongFiles.active"};
    std::vector<std::string> watches = {
        kStatus, kCard1, kBest1, kTries1, kRecord1, kPercent, "/Canvas/Select/Page:Text.text"};
    watches.insert(watches.end(), list.begin(), list.end());
    const Trace t = select("5 call /Pages levelpages.musicpage\n"
                           "6 call /MyMusic mymusicpage.difficulty 1\n"
                           "8 call /MyMusic mymusicpage.addsong\n"
                           "14 key Down\n"
                           "16 key Enter\n",
                           300, watches);
    EXPECT_EQ(t.raw(6, "/Canvas/Select/Page:Text.text"), "\"My music 1 / 1\"");
    EXPECT_EQ(t.raw(6, kStatus), "\"No songs yet: Add a song makes a level of one\"");
    // The list: the folder, then the song; the text file and the beat grid beside the song are left out.
    EXPECT_TRUE(t.flag(12, "/Canvas/SongFiles.active"));
    EXPECT_EQ(unquoted(t.raw(12, list[0])), "Songs in " + musicDir.string());
    EXPECT_EQ(t.raw(12, list[1]), "\"old/\"");
    EXPECT_EQ(t.raw(12, list[2]), "\"Night Drive.ogg\"");
    EXPECT_FALSE(t.flag(12, list[3]));
    EXPECT_FALSE(t.flag(17, "/Canvas/SongFiles.active")) << "Enter on the song closes the list";

    // On the way: the stage and a percentage that only goes up.
    float last = 0;
    bool reading = false;
    for (long f = 17; f <= t.last(); ++f) {
        EXPECT_GE(t.num(f, kPercent), last);
        last = t.num(f, kPercent);
        reading |= t.raw(f, kStatus).starts_with("\"Reading the song ") && last > 0 && last < 45;
    }
    EXPECT_TRUE(reading) << "the reading shows its progress";
    EXPECT_EQ(last, 100);
    const long end = t.last();
    EXPECT_EQ(t.raw(end, kStatus), "\"Added \\\"Night Drive\\\"\"");
    EXPECT_EQ(t.raw(end, kCard1), "\"Night Drive (easy)\"");
    EXPECT_EQ(t.raw(end, kTries1), "\"Not played yet\"");

    const fs::path folder = levels / "night-drive-easy";
    const auto file = music::readSongLevelFile(folder);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->difficulty, music::Difficulty::easy);
    EXPECT_EQ(t.num(end, kRecord1), file->levelId) << "the card shows the level's own record";
    EXPECT_TRUE(fs::exists(folder / "night-drive-easy.ogg")) << "a copy of the song, as chosen";
    std::ifstream sceneFile(folder / "night-drive-easy.yaml");
    const std::string scene{std::istreambuf_iterator<char>(sceneFile), std::istreambuf_iterator<char>()};
    const int here = Project::load(LR_CONTENT_DIR)->indexOf("select2");
    EXPECT_NE(scene.find("{type: gotoscene, scene: " + std::to_string(here) + "}"), std::string::npos)
        << "its panels' Levels buttons lead back to this page";
    EXPECT_EQ(std::distance(fs::directory_iterator(levels), fs::directory_iterator()), 1)
        << "nothing else kept";

    // Played by its own finish script, it finishes, and the card shows the record.
    const fs::path prefs = dir.path / "prefs.sqlite3";
    const TracedRun run = runScene({.file = (folder / "night-drive-easy.yaml").string(),
                                    .input = (folder / "night-drive-easy-finish.txt").string(),
                                    .prefs = prefs.string(),
                                    .frames = 60 * 40,
                                    .every = 60 * 40,
                                    .watches = {"/Line:MainLine.Finished"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.trace.flag(run.trace.last(), "/Line:MainLine.Finished"));
    const Trace after =
        select("5 call /Pages levelpages.musicpage\n", 8, {kCard1, kBest1, kTries1}, prefs.string());
    EXPECT_EQ(after.raw(8, kBest1), "\"Best 100%\"");
    EXPECT_EQ(after.raw(8, kTries1), "\"1 attempt\"");
    expectTranslated({"old/", "Night Drive.ogg"});
}

TEST_F(MyMusicPageTest, AFileThatGivesNoLevelSaysWhatFromSongSaysAndStoresNothing) {
    std::ofstream(musicDir / "notes.mp3") << "a list of songs to buy";
    const ProcessResult silence =
        runProcess((fs::path(LR_RUNNER).parent_path() / "songsynth").string(),
                   {(musicDir / "silence.wav").string(), "--parts", "none", "--seconds", "20"});
    ASSERT_EQ(silence.exitCode, 0) << silence.err;
    for (const char* name : {"notes.mp3", "silence.wav"}) {
        SCOPED_TRACE(name);
        const fs::path file = musicDir / name;
        const ProcessResult cli =
            runLinerunner({"from-song", file.string(), "--out", (dir.path / "cli").string()});
        ASSERT_EQ(cli.exitCode, 1);
        // Its last line, without "linerunner: " and the newline (the MP3 decoder has its own notes before).
        const std::size_t at = cli.err.rfind("linerunner: ") + 12;
        const std::string says = cli.err.substr(at, cli.err.size() - at - 1);
        const Trace t = select("5 call /Pages levelpages.musicpage\n10 call /MyMusic mymusicpage.addfile \"" +
                                   file.string() + "\"\n",
                               200, {kStatus, kCard1, "/MyMusic:mymusicpage.busy"});
        EXPECT_EQ(unquoted(t.raw(200, kStatus)), says);
        EXPECT_FALSE(t.flag(200, "/MyMusic:mymusicpage.busy"));
        EXPECT_EQ(t.raw(200, kCard1), "\"\"");
        EXPECT_TRUE(!fs::exists(levels) || fs::is_empty(levels)) << "nothing stored";
    }
    expectTranslated({});
}

TEST_F(MyMusicPageTest, ACardIsRemovedOnlyWhenConfirmedAndOnlyItsFolderGoes) {
    const SynthSong other =
        synthSong(dir.path, "Other.ogg", {"--bpm", "100", "--seconds", "30", "--seed", "5"});
    music::makeSongLevel({song.file, music::Difficulty::easy, levels, false, {}, {}}); // refers to the song
    music::makeSongLevel({other.file, music::Difficulty::normal, levels, true, {}, {}});
    const std::string confirm = "/Canvas/ConfirmRemove.active";
    const std::string question = "/Canvas/ConfirmRemove/Question:Text.text";
    const Trace t = select("5 call /Pages levelpages.musicpage\n"
                           "8 call /MyMusic mymusicpage.remove\n"
                           "12 key Enter\n" // on Keep, the panel's first
                           "16 call /MyMusic mymusicpage.remove\n"
                           "20 call /MyMusic mymusicpage.confirmremove\n",
                           24, {kCard1, kStatus, confirm, question, "/Canvas/Select.active"});
    EXPECT_EQ(t.raw(6, kCard1), "\"Night Drive (easy)\"");
    EXPECT_TRUE(t.flag(9, confirm));
    EXPECT_FALSE(t.flag(9, "/Canvas/Select.active"));
    EXPECT_EQ(t.raw(9, question), "\"Remove \\\"Night Drive (easy)\\\"? Only its level folder is deleted.\"");
    EXPECT_FALSE(t.flag(13, confirm)) << "kept";
    EXPECT_TRUE(t.flag(13, "/Canvas/Select.active"));
    EXPECT_EQ(t.raw(13, kCard1), "\"Night Drive (easy)\"");
    EXPECT_EQ(t.raw(22, kCard1), "\"Other (normal)\"");
    EXPECT_EQ(t.raw(22, kStatus), "\"Removed \\\"Night Drive (easy)\\\"\"");
    EXPECT_FALSE(fs::exists(levels / "night-drive-easy"));
    EXPECT_TRUE(fs::exists(levels / "other-normal" / "level.yaml"));
    EXPECT_TRUE(fs::exists(song.file)) << "the song the level pointed at stays";
    expectTranslated({});
}

// The page as the player sees it, drawn on SDL's offscreen driver and kept under the build folder
// (screenshots/mymusic-*.png) for people to look at: empty, on its way, with the new card, in Thai.
TEST_F(MyMusicPageTest, ScreenshotsOfThePageEmptyOnItsWayWithACardAndInThai) {
    if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1); // Mesa's own losses when the window closes
    const fs::path out = fs::path(LR_ARTEFACT_DIR) / "screenshots";
    fs::create_directories(out);
    const std::string thai = (dir.path / "thai.sqlite3").string();
    ASSERT_EQ(runLinerunner({"prefs", "set", "language", "int", "2", "--prefs", thai}).exitCode, 0);
    std::ofstream(dir.path / "page.txt") << "5 call /Pages levelpages.musicpage\n";
    std::ofstream(dir.path / "add.txt")
        << "5 call /Pages levelpages.musicpage\n10 call /MyMusic mymusicpage.addfile \"" << song.file.string()
        << "\"\n";
    struct Shot {
        const char* name;
        const char* script;
        int frames;
        std::string prefs;
    } shots[] = {{"empty", "page.txt", 30, ""},
                 {"progress", "add.txt", 40, ""},
                 {"card", "add.txt", 160, ""},
                 {"card-thai", "page.txt", 30, thai}};
    for (const Shot& s : shots) {
        const fs::path shot = out / ("mymusic-" + std::string(s.name) + ".png");
        std::vector<std::string> args{"play",
                                      "--scene",
                                      "select2",
                                      "--frames",
                                      std::to_string(s.frames),
                                      "--input",
                                      (dir.path / s.script).string(),
                                      "--screenshot",
                                      shot.string()};
        if (!s.prefs.empty()) args.insert(args.end(), {"--prefs", s.prefs});
        const ProcessResult r = runLinerunner(args);
        if (r.err.find("this build has neither") != std::string::npos)
            GTEST_SKIP() << "built without the desktop player";
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::file_size(shot) > 0) << shot;
    }
    EXPECT_TRUE(fs::exists(levels / "night-drive-normal" / "level.yaml")) << "the card's level was made";
}

} // namespace
} // namespace lr::test
