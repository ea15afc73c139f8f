// The screens inside the levels, played through the runner as a keyboard player would: a pause
// panel that leaves for the level select, a key press that works one control once, the classic
// levels' pause, a pause when the window loses the focus, and every level's record on its card.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

// Plays `scene` with the given script lines on the store in `folder`.
TracedRun play(const TempFolder& folder, const std::string& scene, const std::string& lines, long frames,
               std::vector<std::string> watches) {
    const std::string input = (folder.path / (scene + ".txt")).string();
    std::ofstream(input) << lines;
    return runScene({.scene = scene,
                     .input = input,
                     .prefs = (folder.path / "prefs.sqlite3").string(),
                     .frames = frames,
                     .watches = std::move(watches)});
}

// Pause, then the pause panel's Levels, in the demo, the classic levels and the line controllers'
// levels: by its button, and by the keys alone. The run stays paused until the level select is
// up, and the level select runs at the normal pace.
TEST(LevelScreens, ThePausePanelLeavesForTheLevelSelect) {
    struct Case {
        const char* scene;
        const char* start;
        const char* leave;
    };
    for (const Case& c : {Case{"demo", "60 key Space\n", "160 call /UI/PausePanel/Levels Button.Press\n"},
                          Case{"demo", "60 key Space\n", "130 key Down\n140 key Down\n160 key Enter\n"},
                          Case{"12", "60 pointer\n", "160 call /UI/PausePanel/Levels Button.Press\n"},
                          Case{"13", "60 pointer\n", "130 key Down\n140 key Down\n160 key Enter\n"},
                          Case{"main", "60 key Space\n", "130 key Down\n140 key Down\n160 key Enter\n"},
                          Case{"touch", "60 pointer\n", "160 call /UI/PausePanel/Levels Button.Press\n"},
                          Case{"cube", "60 key Space\n", "130 key Down\n140 key Down\n160 key Enter\n"}}) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.leave);
        TempFolder folder;
        const TracedRun r = play(folder, c.scene, std::string(c.start) + "100 key Escape\n" + c.leave, 200,
                                 {"scene", "timescale", "/UI/PausePanel.active"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Trace& t = r.trace;
        EXPECT_TRUE(t.flag(120, "/UI/PausePanel.active"));
        EXPECT_FLOAT_EQ(t.num(120, "timescale"), 0);
        EXPECT_EQ(t.raw(159, "scene"), t.raw(120, "scene"));
        EXPECT_EQ(t.raw(170, "scene"), "\"select\"");
        EXPECT_FLOAT_EQ(t.num(170, "timescale"), 1);
    }
}

// The classic line holds still while paused: a click or Space on the panel neither moves nor
// turns it, and Resume (Enter on the panel) sets it going from where it stood, with its song.
TEST(LevelScreens, TheClassicPauseHoldsTheLineAndResumes) {
    TempFolder folder;
    const TracedRun r =
        play(folder, "12", "60 pointer\n100 key Escape\n110 pointer\n120 key Space\n150 key Enter\n", 200,
             {"/Line.position", "/Line.rotation", "/Song:AudioSource.isPlaying", "/UI/PausePanel.active",
              "/Line:Control.Started", "timescale"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace& t = r.trace;
    EXPECT_TRUE(t.flag(99, "/Song:AudioSource.isPlaying"));
    EXPECT_FALSE(t.flag(101, "/Song:AudioSource.isPlaying"));
    EXPECT_EQ(t.vec(101, "/Line.position"), t.vec(149, "/Line.position"));
    EXPECT_EQ(t.vec(101, "/Line.rotation"), t.vec(160, "/Line.rotation")) << "a press while paused turned it";
    EXPECT_FALSE(t.flag(151, "/UI/PausePanel.active"));
    EXPECT_FLOAT_EQ(t.num(151, "timescale"), 1);
    EXPECT_TRUE(t.flag(152, "/Song:AudioSource.isPlaying"));
    EXPECT_NE(t.vec(170, "/Line.position"), t.vec(149, "/Line.position"));
}

// Paused before the first press, the pause panel stands in for the start prompt, which comes
// back when the run goes on; the line still waits for its press.
TEST(LevelScreens, ThePausePanelTakesThePlaceOfTheStartPrompt) {
    TempFolder folder;
    const TracedRun r = play(folder, "demo", "30 key Escape\n50 key Enter\n", 70,
                             {"/UI/StarterPanel.active", "/UI/PausePanel.active", "/Line:MainLine.started"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace& t = r.trace;
    EXPECT_TRUE(t.flag(29, "/UI/StarterPanel.active"));
    EXPECT_TRUE(t.flag(40, "/UI/PausePanel.active"));
    EXPECT_FALSE(t.flag(40, "/UI/StarterPanel.active"));
    EXPECT_FALSE(t.flag(60, "/UI/PausePanel.active"));
    EXPECT_TRUE(t.flag(60, "/UI/StarterPanel.active"));
    EXPECT_FALSE(t.flag(60, "/Line:MainLine.started"));
}

// A press works one control once: the Enter that opens a panel does not press the panel's first
// button, and a quit dialog reopened by Enter stays open.
TEST(LevelScreens, TheEnterThatOpensAPanelIsNotThePanelsEnter) {
    TempFolder folder;
    // Settings opened and closed by Enter and Escape; the language was never chosen.
    const TracedRun settings = play(folder, "menu",
                                    "30 key Down\n40 key Enter\n50 key Escape\n55 key Down\n60 key Enter\n"
                                    "70 key Escape\n75 key Down\n80 key Enter\n",
                                    100, {"prefs:language", "/Canvas/SettingsPanel.active"});
    ASSERT_EQ(settings.exitCode, 0) << settings.err;
    EXPECT_TRUE(settings.trace.flag(45, "/Canvas/SettingsPanel.active"));
    EXPECT_TRUE(settings.trace.flag(85, "/Canvas/SettingsPanel.active"));
    EXPECT_EQ(settings.trace.raw(100, "prefs:language"), "null");

    // "No!" once, then the quit dialog again by Enter: it opens and stays.
    TempFolder again;
    const TracedRun quit =
        play(again, "menu",
             "30 key Down\n35 key Down\n40 key Enter\n60 key Enter\n62 key Down\n63 key Down\n"
             "65 key Enter\n",
             120, {"/Canvas/QuitDialog.active", "/Canvas/Main.active", "quit"});
    ASSERT_EQ(quit.exitCode, 0) << quit.err;
    const Trace& t = quit.trace;
    EXPECT_TRUE(t.flag(50, "/Canvas/QuitDialog.active"));
    EXPECT_FALSE(t.flag(61, "/Canvas/QuitDialog.active"));
    EXPECT_TRUE(t.flag(61, "/Canvas/Main.active"));
    for (long f = 66; f <= 120; ++f)
        ASSERT_TRUE(t.flag(f, "/Canvas/QuitDialog.active")) << "the dialog shut at frame " << f;
    EXPECT_FALSE(t.flag(120, "quit"));
}

// Every level without a session of its own pauses as the demo does when the window loses the
// focus during a run: the clock stops, the song and the line hold, the pause panel shows, and
// the focus coming back does not resume by itself. Before the start there is no run to pause.
TEST(LevelScreens, EveryLevelPausesWhenTheWindowLosesTheFocus) {
    struct Case {
        const char* scene;
        const char* pause; // the LevelPause's object
        const char* song;
        const char* line;
    };
    for (const Case& c :
         {Case{"classic", "/Pause", "/Song", "/Line"}, Case{"classic-auto", "/Pause", "/Song", "/Line"},
          Case{"main", "/UI/Pause", "/Song", "/Head"}, Case{"flag", "/UI/Pause", "/Music", "/Actor"},
          Case{"touch", "/UI/Pause", "/Song", "/Runner"}, Case{"cube", "/UI/Pause", "/Music", "/Actor"}}) {
        SCOPED_TRACE(c.scene);
        TempFolder folder;
        const std::string paused = std::string(c.pause) + ":LevelPause.Paused";
        const std::string playing = std::string(c.song) + ":AudioSource.isPlaying";
        const std::string where = std::string(c.line) + ".position";
        const TracedRun r =
            play(folder, c.scene, "30 focus off\n40 focus on\n60 key Space\n100 focus off\n110 focus on\n",
                 140, {paused, playing, where, "timescale", "/UI/PausePanel.active"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Trace& t = r.trace;
        EXPECT_FALSE(t.flag(59, paused)) << "no run to pause before the start";
        ASSERT_TRUE(t.flag(99, playing));
        EXPECT_TRUE(t.flag(101, paused));
        EXPECT_TRUE(t.flag(101, "/UI/PausePanel.active"));
        EXPECT_EQ(t.num(140, "timescale"), 0);
        EXPECT_TRUE(t.flag(140, paused)) << "the focus coming back leaves the pause to the player";
        EXPECT_FALSE(t.flag(140, playing));
        EXPECT_EQ(t.vec(101, where), t.vec(140, where));
    }
}

// Every level keeps its record: a run played from a script counts an attempt and stores its
// best; the level select's card shows best and attempts.
TEST(LevelScreens, EveryLevelStoresItsRecordAndTheCardShowsIt) {
    struct Case {
        const char* scene;
        int id;
        const char* script;
        long frames;
        const char* record; // the label on the death or finish panel
    };
    for (const Case& c : {Case{"12", 12, "60 pointer\n", 400, "/UI/DeathPanel/Record:Text.text"},
                          Case{"main", 9, "road-wall.txt", 600, "/UI/DiePanel/Record:Text.text"},
                          Case{"cube", 2, "cube-fall.txt", 600, "/UI/RestartText/Record:Text.text"}}) {
        SCOPED_TRACE(c.scene);
        TempFolder folder;
        const std::string script = std::string(c.script).find(".txt") != std::string::npos
                                       ? kScripts + c.script
                                       : (folder.path / "in.txt").string();
        if (script.find(kScripts) == std::string::npos) std::ofstream(script) << c.script;
        const std::string prefs = (folder.path / "prefs.sqlite3").string();
        const std::string best = "prefs:Percentage" + std::to_string(c.id);
        const std::string attempts = "prefs:Attempts" + std::to_string(c.id);
        const TracedRun r = runScene({.scene = c.scene,
                                      .input = script,
                                      .prefs = prefs,
                                      .frames = c.frames,
                                      .every = c.frames,
                                      .watches = {best, attempts, c.record}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const float stored = r.trace.num(c.frames, best);
        EXPECT_GT(stored, 0);
        EXPECT_FLOAT_EQ(r.trace.num(c.frames, attempts), 1);
        EXPECT_NE(r.trace.raw(c.frames, c.record).find("Best"), std::string::npos)
            << r.trace.raw(c.frames, c.record);
        if (c.id != 12) continue;
        // The classic card, second on the carousel: its best and its one attempt, each on a line.
        std::ofstream((folder.path / "select.txt").string()) << "2 call /Rig mapcontroller.plus\n";
        const TracedRun card = runScene(
            {.scene = "select",
             .input = (folder.path / "select.txt").string(),
             .prefs = prefs,
             .frames = 10,
             .every = 10,
             .watches = {"/Canvas/Select/Card2/Best:Text.text", "/Canvas/Select/Card2/Attempts:Text.text",
                         "/Canvas/Select/Card2/Crowns.active"}});
        ASSERT_EQ(card.exitCode, 0) << card.err;
        EXPECT_EQ(card.trace.raw(10, "/Canvas/Select/Card2/Best:Text.text"),
                  "\"Best " + std::to_string(static_cast<int>(stored + 0.5f)) + "%\"");
        EXPECT_EQ(card.trace.raw(10, "/Canvas/Select/Card2/Attempts:Text.text"), "\"1 attempt\"");
        EXPECT_FALSE(card.trace.flag(10, "/Canvas/Select/Card2/Crowns.active"));
    }
}

// A run left from the pause panel still counts: its share of the song is stored on the way out.
TEST(LevelScreens, ARunLeftFromThePausePanelKeepsItsShare) {
    TempFolder folder;
    const TracedRun r =
        play(folder, "12", "60 pointer\n200 key Escape\n220 call /UI/PausePanel/Levels Button.Press\n", 230,
             {"prefs:Percentage12", "prefs:Attempts12", "scene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.trace.raw(210, "prefs:Percentage12"), "null");
    EXPECT_EQ(r.trace.raw(230, "scene"), "\"select\"");
    EXPECT_GT(r.trace.num(230, "prefs:Percentage12"), 1);
    EXPECT_FLOAT_EQ(r.trace.num(230, "prefs:Attempts12"), 1);
}

} // namespace
} // namespace lr::test
