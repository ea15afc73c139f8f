// The bundled levels' guide line and autoplay, as the settings' two toggles leave them: both are
// off on a fresh store, each shows when its toggle is on, autoplay plays the demo and the classic
// level to the finish by itself, and a press while it plays is the player's own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

struct Pref {
    const char* key;
    const char* value;
};

// A preference store in `folder` holding the given whole numbers.
std::string store(const TempFolder& folder, std::initializer_list<Pref> prefs) {
    const std::string path = (folder.path / "prefs.sqlite3").string();
    for (Pref p : prefs) {
        const ProcessResult r = runLinerunner({"prefs", "--prefs", path, "set", p.key, "int", p.value});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    return path;
}

std::string script(const TempFolder& folder, const std::string& lines) {
    const std::string path = (folder.path / "input.txt").string();
    std::ofstream(path) << lines;
    return path;
}

long firstFalse(const Trace& t, const std::string& spec) {
    for (long f : t.frames())
        if (t.raw(f, spec) == "false") return f;
    return 0;
}

TEST(BundledLevelOptions, EachToggleShowsItsObjectsInEveryLevelThatCarriesThem) {
    struct Stored {
        std::initializer_list<Pref> prefs;
        bool guide;
        bool autoplay;
    };
    // A 2 is what a second press of a toggle stores: off again.
    const Stored stores[] = {
        {{}, false, false},
        {{{"guidelinesbut", "1"}, {"autoplaybut", "0"}}, true, false},
        {{{"guidelinesbut", "2"}, {"autoplaybut", "1"}}, false, true},
        {{{"guidelinesbut", "1"}, {"autoplaybut", "1"}}, true, true},
    };
    struct Level {
        const char* scene;
        bool markers; // Control1's markers could not steer it, so it has none
    };
    for (Level level : {Level{"demo", true}, Level{"12", true}, Level{"13", false}}) {
        for (const Stored& s : stores) {
            SCOPED_TRACE(std::string(level.scene) + " guide " + (s.guide ? "on" : "off") + ", autoplay " +
                         (s.autoplay ? "on" : "off"));
            TempFolder folder;
            const TracedRun run =
                runScene({.scene = level.scene,
                          .prefs = store(folder, s.prefs),
                          .frames = 2,
                          .every = 2,
                          .watches = {"/Guideline.active", "/Guideline/Turn0.active", "/Autoplay.active",
                                      "/Autoplay/Turn0:MeshRenderer.enabled", "/CanvasAutoplay.active"}});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const Trace& t = run.trace;
            EXPECT_EQ(t.flag(2, "/Guideline.active"), s.guide);
            EXPECT_EQ(t.flag(2, "/Guideline/Turn0.active"), s.guide) << "the first corner's square";
            EXPECT_EQ(t.flag(2, "/CanvasAutoplay.active"), s.autoplay);
            if (!level.markers) {
                EXPECT_EQ(t.raw(2, "/Autoplay.active"), "null");
                continue;
            }
            EXPECT_EQ(t.flag(2, "/Autoplay.active"), s.autoplay);
            if (s.autoplay) {
                EXPECT_EQ(t.raw(2, "/Autoplay/Turn0:MeshRenderer.enabled"), "false") << "invisible";
            }
        }
    }
}

TEST(BundledLevelOptions, TheAutoplayBadgeSaysInTheChosenLanguageWhetherItWorks) {
    struct Case {
        const char* scene;
        const char* language;
        const char* text;
    };
    for (Case c : {Case{"demo", "0", "\"AUTOPLAY\""}, Case{"demo", "6", "\"Autoplay \\n Working\""},
                   Case{"12", "1", "\"AUTOPLAY\""}, Case{"13", "1", "\"No autoplay here\""},
                   Case{"13", "6", "\"Autoplay doesn't work \\n Sorry about that\""}}) {
        SCOPED_TRACE(std::string(c.scene) + " in language " + c.language);
        TempFolder folder;
        const TracedRun run =
            runScene({.scene = c.scene,
                      .prefs = store(folder, {{"autoplaybut", "1"}, {"language", c.language}}),
                      .frames = 2,
                      .every = 2,
                      .watches = {"/CanvasAutoplay/Notice:Text.text"}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.trace.raw(2, "/CanvasAutoplay/Notice:Text.text"), c.text);
    }
}

// What the classic badges say about starting is for the start prompt's time: it fades with the
// prompt as the run sets off (Control's hint; Control1's whole notice).
TEST(BundledLevelOptions, TheClassicBadgesWordsAboutStartingFadeWithThePrompt) {
    struct Case {
        const char* scene;
        const char* alpha;
    };
    for (Case c : {Case{"12", "/CanvasAutoplay/Hint:CanvasGroup.alpha"},
                   Case{"13", "/CanvasAutoplay:CanvasGroup.alpha"}}) {
        SCOPED_TRACE(c.scene);
        TempFolder folder;
        const TracedRun run = runScene({.scene = c.scene,
                                        .input = script(folder, "60 pointer\n"),
                                        .prefs = store(folder, {{"autoplaybut", "1"}}),
                                        .frames = 120,
                                        .every = 1,
                                        .watches = {c.alpha, "/UI/Prompt:CanvasGroup.alpha"}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Trace& t = run.trace;
        EXPECT_FLOAT_EQ(t.num(59, c.alpha), 1);
        EXPECT_FLOAT_EQ(t.num(120, c.alpha), 0);
        EXPECT_FLOAT_EQ(t.num(90, c.alpha), t.num(90, "/UI/Prompt:CanvasGroup.alpha"));
    }
}

// With no input at all, autoplay starts the demo a second in and turns it at every corner: the
// very run the committed presses play, to the finish. That run is autoplay's, not the player's:
// it stores no best and counts no attempt, and the finish panel says so; the pressed run stores
// its 100 %.
TEST(BundledLevelOptions, AutoplayPlaysTheDemoAsItsPressesWouldWithNoInput) {
    TempFolder folder;
    const std::vector<std::string> watches{"/Line.position",
                                           "/Line:MainLine.isAlive",
                                           "/Line:MainLine.Finished",
                                           "/UI/StarterPanel.active",
                                           "prefs:Percentage8",
                                           "prefs:Attempts8",
                                           "/UI/FinishPanel/Record:Text.text"};
    const TracedRun autoplay = runScene({.scene = "demo",
                                         .prefs = store(folder, {{"autoplaybut", "1"}}),
                                         .frames = 5900,
                                         .every = 10,
                                         .watches = watches});
    ASSERT_EQ(autoplay.exitCode, 0) << autoplay.err;
    TempFolder pressed;
    const TracedRun presses = runScene({.scene = "demo",
                                        .input = kScripts + "demo-finish.txt",
                                        .prefs = store(pressed, {}),
                                        .frames = 5900,
                                        .every = 10,
                                        .watches = watches});
    ASSERT_EQ(presses.exitCode, 0) << presses.err;
    const Trace& t = autoplay.trace;

    EXPECT_TRUE(t.flag(50, "/UI/StarterPanel.active"));
    EXPECT_FALSE(t.flag(70, "/UI/StarterPanel.active")) << "started by itself";
    const long finish = t.firstTrue("/Line:MainLine.Finished");
    ASSERT_GT(finish, 0) << "autoplay never reached the finish";
    EXPECT_EQ(finish, presses.trace.firstTrue("/Line:MainLine.Finished"));
    for (long f : t.frames()) {
        if (f > finish) break;
        ASSERT_TRUE(t.flag(f, "/Line:MainLine.isAlive")) << f;
        const std::vector<float> at = t.vec(f, "/Line.position");
        const std::vector<float> want = presses.trace.vec(f, "/Line.position");
        ASSERT_EQ(at.size(), 3u);
        for (int i = 0; i < 3; ++i)
            ASSERT_NEAR(at[i], want[i], 0.01f) << "off the pressed run at frame " << f;
    }
    EXPECT_EQ(t.raw(t.last(), "prefs:Percentage8"), "null");
    EXPECT_EQ(t.raw(t.last(), "prefs:Attempts8"), "null");
    EXPECT_NE(t.raw(t.last(), "/UI/FinishPanel/Record:Text.text").find("Autoplay"), std::string::npos);
    EXPECT_FLOAT_EQ(presses.trace.num(presses.trace.last(), "prefs:Percentage8"), 100);
    EXPECT_FLOAT_EQ(presses.trace.num(presses.trace.last(), "prefs:Attempts8"), 1);
}

// The classic line starts only on a press; from there autoplay takes every corner to the goal.
TEST(BundledLevelOptions, AutoplayTakesTheClassicLevelFromItsStartPressToTheGoal) {
    TempFolder folder;
    const TracedRun run =
        runScene({.scene = "12",
                  .input = script(folder, "60 pointer\n"),
                  .prefs = store(folder, {{"autoplaybut", "1"}}),
                  .frames = 5900,
                  .every = 10,
                  .watches = {"/UI/FinishPanel.active", "/Line:Control.isAlive", "/Line.position",
                              "static:Control.loopCount", "static:gem.scoreint", "tag:gem",
                              "/UI/Percent:Text.text", "/UI/FinishPanel/Reached:Text.text"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    ASSERT_GT(t.firstTrue("/UI/FinishPanel.active"), 90 * 60);
    for (long f : t.frames()) {
        ASSERT_EQ(t.raw(f, "/Line:Control.isAlive"), "true") << f;
        ASSERT_GT(t.vec(f, "/Line.position")[1], 0.45f) << "off the floor at frame " << f;
    }
    EXPECT_EQ(t.raw(t.last(), "static:Control.loopCount"), "4") << "the finish zone";
    EXPECT_EQ(t.raw(t.last(), "/UI/Percent:Text.text"), "\"100%\"");
    EXPECT_EQ(t.raw(t.last(), "/UI/FinishPanel/Reached:Text.text"), "\"100%\"");
    EXPECT_EQ(t.num(t.last(), "static:gem.scoreint"), t.num(10, "tag:gem")) << "every gem on the way";
}

// A press in the middle of a leg while autoplay plays turns the line as ever: off the course,
// where it breaks and the level's death panel comes up.
TEST(BundledLevelOptions, APressWhileAutoplayPlaysTurnsTheLineAsEver) {
    struct Level {
        const char* scene;
        const char* input;
        const char* alive;
        const char* panel;
    };
    for (Level level :
         {Level{"demo", "200 key Space\n", "/Line:MainLine.isAlive", "/UI/DiePanel.active"},
          Level{"12", "60 pointer\n150 pointer\n", "/Line:Control.isAlive", "/UI/DeathPanel.active"}}) {
        SCOPED_TRACE(level.scene);
        TempFolder folder;
        const TracedRun run = runScene({.scene = level.scene,
                                        .input = script(folder, level.input),
                                        .prefs = store(folder, {{"autoplaybut", "1"}}),
                                        .frames = 600,
                                        .every = 1,
                                        .watches = {level.alive, level.panel}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const long death = firstFalse(run.trace, level.alive);
        ASSERT_GT(death, 150) << "never broke";
        EXPECT_TRUE(run.trace.flag(death + 30, level.panel));
    }
}

} // namespace
} // namespace lr::test
