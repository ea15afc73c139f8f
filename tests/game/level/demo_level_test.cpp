// The bundled demo level played through the runner from its committed scripts: the line runs the
// course on the song's beat, counts the crowns, dies and goes on from a crown, finishes, and the
// store and the session's panels show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kContent = LR_CONTENT_DIR;

std::string script(const std::string& name) { return kContent + "/scripts/" + name; }

const std::vector<float> kGreen{0, 1, 0, 1};
const std::vector<float> kGrey{0.5f, 0.5f, 0.5f, 1};

const char* const kLinePos = "/Line.position";
const char* const kAlive = "/Line:MainLine.isAlive";
const char* const kFinished = "/Line:MainLine.Finished";
const char* const kSongTime = "/Line:AudioSource.time";
const char* const kCrowns = "/Session:GameEditor.CheckpointPoint";
const char* const kStoredPercent = "prefs:Percentage8";
const char* const kStoredCrowns = "prefs:Crowns8";

} // namespace

// The finish script, played once for the tests below.
class DemoFinish : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        prefs_ = (folder_->path / "prefs.sqlite3").string();
        run_ = new TracedRun(runScene({.scene = "demo",
                                       .input = script("demo-finish.txt"),
                                       .prefs = prefs_,
                                       .frames = 6100,
                                       .every = 10,
                                       .watches = {kLinePos,
                                                   kAlive,
                                                   kFinished,
                                                   kSongTime,
                                                   kCrowns,
                                                   kStoredPercent,
                                                   kStoredCrowns,
                                                   "/Line:MainLine.speed",
                                                   "/Line:Rigidbody.mass",
                                                   "/UI/StarterPanel.active",
                                                   "/UI/CheckpointPanel.active",
                                                   "/UI/DiePanel.active",
                                                   "/UI/DiePanel:CanvasGroup.alpha",
                                                   "/Session:AudioSource.clip",
                                                   "/Session:AudioSource.isPlaying",
                                                   "/UI/Crowns/Crown1:RawImage.color",
                                                   "/UI/Crowns/Crown2:RawImage.color",
                                                   "/UI/Crowns/Crown3:RawImage.color",
                                                   "static:RenderSettings.fogDensity",
                                                   "/Main Camera:Camera.backgroundColor",
                                                   "/Main Camera:NewCameraController.Distance",
                                                   "/Scenery/Halo.active",
                                                   "/Scenery/Banner.active",
                                                   "/Scenery/Sun:MeshRenderer.color",
                                                   "/Course/Floor0-1:MeshRenderer.color",
                                                   "/Course/Wall50-1:MeshRenderer.color",
                                                   "/Course/Gate10-1.position",
                                                   "/Spike11-1 Cube.position",
                                                   "/Course/Grow7-1.scale",
                                                   "/Course/Grow7-1:AnimationByDistance.starterScale",
                                                   "/Course/Tower19-1.position",
                                                   "tag:Tail",
                                                   "scene",
                                                   "/UI/FinishPanel.active",
                                                   "/UI/FinishPanel/Percent:Text.text"}}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    const Trace& t() const { return run_->trace; }

    static TempFolder* folder_;
    static std::string prefs_;
    static TracedRun* run_;
};

TempFolder* DemoFinish::folder_ = nullptr;
std::string DemoFinish::prefs_;
TracedRun* DemoFinish::run_ = nullptr;

TEST_F(DemoFinish, TheLineRunsTheWholeSongOnTheFloorAndFinishes) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const long finish = t().firstTrue(kFinished);
    ASSERT_GT(finish, 0) << "the line never reached the finish";

    // A course of more than 90 seconds of song, run without a death and without falling: the
    // line only ever leaves the floor upwards (the jumps; a landing sinks it in by a tenth for
    // a frame or two). The song ends with the course.
    EXPECT_GT(t().num(finish, kSongTime), 95);
    EXPECT_LT(t().num(finish, kSongTime), 97);
    float highest = 0;
    for (long f : t().frames()) {
        if (f >= finish) break;
        EXPECT_TRUE(t().flag(f, kAlive)) << "dead at frame " << f;
        const float y = t().vec(f, kLinePos)[1];
        EXPECT_GT(y, 0.85f) << "below the floor at frame " << f;
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 2) << "the jump never lifted the line";

    // Past the finish it runs on at 45 degrees over the plaza: the finish panel shows the full
    // run, nothing dies, and the results screen follows by itself.
    const long shown = t().firstTrue("/UI/FinishPanel.active", finish);
    ASSERT_GT(shown, 0) << "no finish panel";
    EXPECT_LT(shown - finish, 30);
    EXPECT_EQ(t().raw(shown + 10, "/UI/FinishPanel/Percent:Text.text"), "\"100%\"");
    long results = 0;
    for (long f : t().frames()) {
        if (f < shown) continue;
        if (t().raw(f, "scene") == "\"results\"") {
            results = f;
            break;
        }
        EXPECT_TRUE(t().flag(f, kAlive)) << "died after the finish at frame " << f;
        EXPECT_FALSE(t().flag(f, "/UI/DiePanel.active")) << f;
    }
    ASSERT_GT(results, 0) << "the results screen never came";
    EXPECT_NEAR(results - finish, 4 * 60, 40) << "about four seconds after the finish";
    EXPECT_EQ(t().firstTrue("/UI/CheckpointPanel.active"), 0);
}

TEST_F(DemoFinish, StoresAHundredPercentAndThreeCrownsAndLightsTheIndicators) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const long finish = t().firstTrue(kFinished);
    ASSERT_GT(finish, 0);

    EXPECT_TRUE(t().flag(50, "/UI/StarterPanel.active"));
    EXPECT_FALSE(t().flag(70, "/UI/StarterPanel.active"));
    EXPECT_EQ(t().raw(finish - 10, kStoredPercent), "null");
    EXPECT_EQ(t().raw(finish - 10, kStoredCrowns), "null");
    EXPECT_FLOAT_EQ(t().num(finish, kStoredPercent), 100);
    EXPECT_FLOAT_EQ(t().num(finish, kStoredCrowns), 3);
    EXPECT_FLOAT_EQ(t().num(finish + 60, kStoredPercent), 100);

    // Crowns are counted one at a time, and the indicators follow the count.
    const char* images[] = {"/UI/Crowns/Crown1:RawImage.color", "/UI/Crowns/Crown2:RawImage.color",
                            "/UI/Crowns/Crown3:RawImage.color"};
    float previous = 0;
    std::vector<long> reached;
    for (long f : t().frames()) {
        const float count = t().num(f, kCrowns);
        EXPECT_TRUE(count == previous || count == previous + 1) << "count jumped at frame " << f;
        if (count == previous + 1) reached.push_back(f);
        previous = count;
        if (f > finish + 200) break; // the results screen is on its way
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t().vec(f, images[i]), i < count ? kGreen : kGrey) << f;
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_LT(reached[2], finish);
    // A crown in every other section of the song (0-16, 32-48 and 64-80 s).
    for (int i = 0; i < 3; ++i) {
        const float at = t().num(reached[i], kSongTime);
        EXPECT_GT(at, 32 * i) << "crown " << i + 1;
        EXPECT_LT(at, 32 * i + 16) << "crown " << i + 1;
    }

    // The results screen shows the stored run.
    const TracedRun r =
        runScene({.scene = "results",
                  .prefs = prefs_,
                  .frames = 2,
                  .every = 2,
                  .watches = {"/Canvas/Panel/Percentage:Text.text", "/Canvas/Panel/Crowns/Crown3.active"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace& results = r.trace;
    EXPECT_EQ(results.raw(2, "/Canvas/Panel/Percentage:Text.text"), "\"100\"");
    EXPECT_TRUE(results.flag(2, "/Canvas/Panel/Crowns/Crown3.active"));
}

TEST_F(DemoFinish, ZonesFadesAndSceneryActOnTheWay) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const long end = t().firstTrue(kFinished);
    ASSERT_GT(end, 0);
    auto near = [](const std::vector<float>& got, const std::vector<float>& want, float tolerance) {
        if (got.size() != want.size()) return false;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (std::fabs(got[i] - want[i]) > tolerance) return false;
        return true;
    };

    // A speed for each section of the song; the jump lightens the line and the landing makes it
    // heavy again.
    struct Speed {
        long frame;
        float speed;
    };
    for (Speed s : {Speed{1900, 12}, Speed{2400, 10}, Speed{3400, 14}, Speed{4400, 12}, Speed{5300, 15}})
        EXPECT_FLOAT_EQ(t().num(s.frame, "/Line:MainLine.speed"), s.speed) << s.frame;
    EXPECT_FLOAT_EQ(t().num(450, "/Line:Rigidbody.mass"), 1);
    EXPECT_FLOAT_EQ(t().num(600, "/Line:Rigidbody.mass"), 100);

    // Fog thickens in the break and clears again; the sky turns to dusk, night, dawn and gold.
    EXPECT_FLOAT_EQ(t().num(50, "static:RenderSettings.fogDensity"), 0.02f);
    EXPECT_NEAR(t().num(2600, "static:RenderSettings.fogDensity"), 0.05f, 0.002f);
    EXPECT_NEAR(t().num(3800, "static:RenderSettings.fogDensity"), 0.012f, 0.002f);
    EXPECT_NEAR(t().num(end, "static:RenderSettings.fogDensity"), 0.015f, 0.002f);
    EXPECT_TRUE(near(t().vec(1300, "/Main Camera:Camera.backgroundColor"), {0.45f, 0.25f, 0.45f, 1}, 0.01f));
    EXPECT_TRUE(near(t().vec(3800, "/Main Camera:Camera.backgroundColor"), {0.05f, 0.05f, 0.15f, 1}, 0.01f));
    EXPECT_TRUE(near(t().vec(4800, "/Main Camera:Camera.backgroundColor"), {0.85f, 0.55f, 0.5f, 1}, 0.01f));
    EXPECT_TRUE(near(t().vec(end, "/Main Camera:Camera.backgroundColor"), {0.95f, 0.75f, 0.35f, 1}, 0.01f));

    // Camera zones: closer before the second section, far in the break, between in the night,
    // back to the start's view at dawn, close for the last run.
    struct View {
        long frame;
        std::vector<float> distance;
    };
    for (const View& v : {View{50, {-7, 11, -9}}, View{1300, {-5, 8, -6}}, View{2600, {-9, 14, -11}},
                          View{3800, {-6, 9, -8}}, View{4400, {-7, 11, -9}}, View{end, {-5, 9, -7}}})
        EXPECT_EQ(t().vec(v.frame, "/Main Camera:NewCameraController.Distance"), v.distance) << v.frame;

    // Switches, the floors' colour fade (63 % of the way), the walls turned red by tag.
    EXPECT_TRUE(t().flag(1900, "/Scenery/Halo.active"));
    EXPECT_FALSE(t().flag(2600, "/Scenery/Halo.active"));
    EXPECT_FALSE(t().flag(2600, "/Scenery/Banner.active"));
    EXPECT_TRUE(t().flag(end, "/Scenery/Banner.active"));
    EXPECT_TRUE(near(t().vec(end, "/Course/Floor0-1:MeshRenderer.color"), {0.46f, 0.655f, 0.9f, 1}, 0.02f));
    EXPECT_TRUE(near(t().vec(end, "/Course/Wall50-1:MeshRenderer.color"), {0.9f, 0.1f, 0.15f, 1}, 0.02f));
    EXPECT_NE(t().vec(end, "/Scenery/Sun:MeshRenderer.color"), (std::vector<float>{1, 0.9f, 0.5f, 1}));

    // The keyed gate sinks out of the line's way; a deadly cube rises beside the floor; scenery
    // grows from nothing; a keyed tower slides and lifts.
    EXPECT_FLOAT_EQ(t().vec(50, "/Course/Gate10-1.position")[1], 1.5f);
    EXPECT_LT(t().vec(end, "/Course/Gate10-1.position")[1], -2.4f);
    EXPECT_FLOAT_EQ(t().vec(50, "/Spike11-1 Cube.position")[1], -19);
    EXPECT_NEAR(t().vec(end, "/Spike11-1 Cube.position")[1], 1, 0.01f);
    EXPECT_EQ(t().vec(50, "/Course/Grow7-1.scale"), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(near(t().vec(end, "/Course/Grow7-1.scale"),
                     t().vec(50, "/Course/Grow7-1:AnimationByDistance.starterScale"), 0.01f));
    auto tower = t().vec(end, "/Course/Tower19-1.position");
    auto towerStart = t().vec(50, "/Course/Tower19-1.position");
    EXPECT_GT(tower[1], towerStart[1] + 0.9f);
    EXPECT_GT(std::fabs(tower[0] - towerStart[0]) + std::fabs(tower[2] - towerStart[2]), 2.9f);

    // The tail is a short trail behind the line, not the whole course.
    EXPECT_LE(t().num(3000, "tag:Tail"), 6);
    EXPECT_GE(t().num(3000, "tag:Tail"), 1);
}

TEST(DemoCrownRestart, DiesAfterTheFirstCrownGoesOnFromItAndFinishes) {
    TempFolder folder;
    const std::string prefs = (folder.path / "prefs.sqlite3").string();
    const TracedRun run = runScene({.scene = "demo",
                                    .input = script("demo-crown-restart.txt"),
                                    .prefs = prefs,
                                    .frames = 6150,
                                    .every = 1,
                                    .watches = {kLinePos,
                                                kAlive,
                                                kFinished,
                                                kSongTime,
                                                kCrowns,
                                                kStoredPercent,
                                                kStoredCrowns,
                                                "/Session:GameEditor.CheckpointGot",
                                                "/Session:GameEditor.Reset",
                                                "/Session:GameEditor.fadeInFinished",
                                                "/Line:MainLine.started",
                                                "/Line:MainLine.loopCount",
                                                "/UI/CheckpointPanel.active",
                                                "/UI/DiePanel.active",
                                                "/UI/DiePanel:CanvasGroup.alpha",
                                                "/UI/FadePanel.active",
                                                "/UI/FadePanel:CanvasGroup.alpha",
                                                "/UI/StarterPanel.active",
                                                "/Session:AudioSource.isPlaying",
                                                "/Course/Spawn1.position",
                                                "/Course/Crown1:Checkpoint.TargetTurn",
                                                "/Course/Crown1:Checkpoint.GetTimeMusic",
                                                "/Course/Grow7-3.scale",
                                                "/Course/Grow7-4.scale",
                                                "/Course/Tower7-1.position",
                                                "/Spike7-4 Cube.position",
                                                "tag:Tail"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;

    const long crown = [&] {
        for (long f : t.frames())
            if (t.num(f, kCrowns) == 1) return f;
        return 0L;
    }();
    ASSERT_GT(crown, 0);
    const long death = [&] {
        for (long f : t.frames())
            if (!t.flag(f, kAlive)) return f;
        return 0L;
    }();
    ASSERT_GT(death, crown);
    EXPECT_LT(death - crown, 120) << "the line should break on the wall right after the crown";

    // Dead with a crown: the offer is shown, the die panel stays clear and silent, and the
    // percentage reached is stored.
    const long offer = death + 30;
    EXPECT_TRUE(t.flag(offer, "/UI/CheckpointPanel.active"));
    EXPECT_TRUE(t.flag(offer, "/UI/DiePanel.active"));
    EXPECT_FLOAT_EQ(t.num(offer, "/UI/DiePanel:CanvasGroup.alpha"), 0);
    EXPECT_FALSE(t.flag(offer, "/Session:AudioSource.isPlaying"));
    const float reached = t.num(offer, kStoredPercent);
    EXPECT_NEAR(reached, 100 * t.num(death - 1, kSongTime) / 98, 0.2f);
    EXPECT_GT(reached, 10);
    EXPECT_EQ(t.raw(offer, kStoredCrowns), "null");

    // Continue: the fade covers the screen, the line is put back at the crown's spawn point with
    // the crown's turn count and song time, the tail is gone, and scenery set off after the
    // crown goes back to its start while scenery set off before it stays.
    const long accepted = t.firstTrue("/Session:GameEditor.Reset", death);
    ASSERT_GT(accepted, 0);
    const long full = t.firstTrue("/Session:GameEditor.fadeInFinished", accepted);
    ASSERT_GT(full, 0) << "the fade never covered the screen";
    EXPECT_NEAR(full - accepted, 30, 2);
    EXPECT_GT(t.num(full - 1, "/UI/FadePanel:CanvasGroup.alpha"), 0.95f);
    EXPECT_EQ(t.vec(full, kLinePos), t.vec(full, "/Course/Spawn1.position"));
    EXPECT_TRUE(t.flag(full, kAlive));
    EXPECT_FALSE(t.flag(full, "/Line:MainLine.started"));
    EXPECT_EQ(t.num(full, "/Line:MainLine.loopCount"), t.num(full, "/Course/Crown1:Checkpoint.TargetTurn"));
    EXPECT_FLOAT_EQ(t.num(full, kSongTime), t.num(full, "/Course/Crown1:Checkpoint.GetTimeMusic"));
    EXPECT_EQ(t.num(full, "tag:Tail"), 0);
    EXPECT_FALSE(t.flag(full, "/UI/CheckpointPanel.active"));
    EXPECT_TRUE(t.flag(full, "/UI/StarterPanel.active"));
    // (A reset object starts growing again in the same frame step: one frame's growth.)
    EXPECT_GT(t.vec(death, "/Course/Grow7-4.scale")[1], 1.5f);
    EXPECT_LT(t.vec(full, "/Course/Grow7-4.scale")[1], 0.2f);
    EXPECT_GE(t.vec(full, "/Course/Grow7-3.scale")[1], t.vec(death, "/Course/Grow7-3.scale")[1]);
    EXPECT_EQ(t.vec(full, "/Course/Tower7-1.position"), t.vec(50, "/Course/Tower7-1.position"));
    EXPECT_NE(t.vec(death, "/Course/Tower7-1.position"), t.vec(50, "/Course/Tower7-1.position"));
    EXPECT_LT(t.vec(full, "/Spike7-4 Cube.position")[1], -15);
    EXPECT_NEAR(t.vec(death, "/Spike7-4 Cube.position")[1], 1, 0.05f);

    // The fade clears, the restart ends, and the resume press sets off from the spawn point.
    const long cleared = [&] {
        for (long f = full; f < full + 60; ++f)
            if (!t.flag(f, "/Session:GameEditor.Reset")) return f;
        return 0L;
    }();
    ASSERT_GT(cleared, 0);
    EXPECT_FLOAT_EQ(t.num(cleared, "/UI/FadePanel:CanvasGroup.alpha"), 0);
    const long resumed = t.firstTrue("/Line:MainLine.started", cleared);
    ASSERT_GT(resumed, cleared);
    EXPECT_FALSE(t.flag(resumed + 1, "/UI/StarterPanel.active"));
    EXPECT_EQ(t.num(resumed + 1, kCrowns), 1);
    EXPECT_EQ(t.num(resumed + 1, "/Session:GameEditor.CheckpointGot"), 1);

    // From there it runs to the finish with all three crowns, and the store holds the full run.
    const long finish = t.firstTrue(kFinished, resumed);
    ASSERT_GT(finish, 0) << "the resumed run never reached the finish";
    for (long f = resumed; f < finish; ++f) {
        ASSERT_TRUE(t.flag(f, kAlive)) << "died again at frame " << f;
        ASSERT_GT(t.vec(f, kLinePos)[1], 0.85f) << "fell at frame " << f;
    }
    EXPECT_EQ(t.num(finish, kCrowns), 3);
    EXPECT_FLOAT_EQ(t.num(finish, kStoredPercent), 100);
    EXPECT_FLOAT_EQ(t.num(finish, kStoredCrowns), 3);
}

// Crown 3 stands before the fastest part of the song. A line that breaks after the speed and
// camera zones past it and goes on from it must meet the course as it was at the crown: the
// crown's speed, heading, camera and sky, so that the finish script's own presses, shifted to
// the resume press, carry it to the finish.
TEST(DemoCrownRestart, GoingOnFromTheLastCrownPutsBackWhatItStoodOn) {
    TempFolder folder;
    const std::string prefs = (folder.path / "prefs.sqlite3").string();
    struct Press {
        long frame;
        std::string event;
    };
    std::vector<Press> presses;
    {
        std::ifstream in(script("demo-finish.txt"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto space = line.find(' ');
            presses.push_back({std::stol(line.substr(0, space)), line.substr(space + 1)});
        }
    }
    const long crown = [&] {
        const TracedRun first = runScene({.scene = "demo",
                                          .input = script("demo-finish.txt"),
                                          .prefs = (folder.path / "first.sqlite3").string(),
                                          .frames = 4700,
                                          .watches = {kCrowns}});
        for (long f : first.trace.frames())
            if (first.trace.num(f, kCrowns) == 3) return f;
        return 0L;
    }();
    ASSERT_GT(crown, 4000);

    // Play on into the speed-15 part, stop pressing and break, go on from the crown and press
    // the rest of the course from the resume press on.
    const long stop = crown + 450, offer = crown + 600, resume = crown + 700;
    const std::string input = (folder.path / "crown3.txt").string();
    {
        std::ofstream out(input);
        for (const Press& p : presses)
            if (p.frame < stop) out << p.frame << ' ' << p.event << '\n';
        out << offer << " call /UI/CheckpointPanel/Continue Button.Press\n" << resume << " key Space\n";
        for (const Press& p : presses)
            if (p.frame > crown) out << resume + p.frame - crown << ' ' << p.event << '\n';
    }
    const char* const speed = "/Line:MainLine.speed";
    const char* const heading = "/Line.rotation";
    const char* const distance = "/Main Camera:NewCameraController.Distance";
    const char* const sky = "/Main Camera:Camera.backgroundColor";
    const TracedRun run =
        runScene({.scene = "demo",
                  .input = input,
                  .prefs = prefs,
                  .frames = resume + 2200,
                  .watches = {kAlive, kFinished, kCrowns, speed, heading, distance, sky,
                              "static:RenderSettings.fogDensity", "/Line:MainLine.started"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    const long death = [&] {
        for (long f = crown; f < offer; ++f)
            if (!t.flag(f, kAlive)) return f;
        return 0L;
    }();
    ASSERT_GT(death, stop) << "the line should run on past the crown until the presses stop";
    ASSERT_NE(t.num(death, speed), t.num(crown, speed)) << "no speed zone between the crown and the death";
    ASSERT_NE(t.vec(death, distance), t.vec(crown, distance)) << "no camera zone between them";

    const long waiting = resume - 1;
    ASSERT_TRUE(t.flag(waiting, kAlive));
    ASSERT_FALSE(t.flag(waiting, "/Line:MainLine.started"));
    EXPECT_EQ(t.num(waiting, speed), t.num(crown, speed));
    EXPECT_EQ(t.vec(waiting, heading), t.vec(crown - 1, heading));
    EXPECT_EQ(t.vec(waiting, distance), t.vec(crown, distance));
    EXPECT_EQ(t.vec(waiting, sky), t.vec(crown, sky));
    EXPECT_FLOAT_EQ(t.num(waiting, "static:RenderSettings.fogDensity"),
                    t.num(crown, "static:RenderSettings.fogDensity"));

    const long finish = t.firstTrue(kFinished, resume);
    ASSERT_GT(finish, 0) << "the run resumed from crown 3 never reached the finish";
    for (long f = resume; f < finish; ++f)
        ASSERT_TRUE(t.flag(f, kAlive)) << "died again at frame " << f;
    EXPECT_EQ(t.num(finish, kCrowns), 3);
}

// The colour zones past a crown (the floors painted blue after crown 1, the walls turned red
// after crown 2, the sun recoloured after each) are undone by going on from the crown: the course
// has the colours it had when the crown was taken.
TEST(DemoCrownRestart, GoingOnFromACrownPutsBackTheColoursOfTheCourse) {
    struct Case {
        int crown;
        long stop;        // the presses stop here, after the colour zones
        const char* mesh; // recoloured by tag after the crown
    };
    for (const Case& c : {Case{1, 1200, "/Course/Floor0-1:MeshRenderer.color"},
                          Case{2, 3050, "/Course/Wall0-1:MeshRenderer.color"}}) {
        SCOPED_TRACE(c.crown);
        TempFolder folder;
        const std::string input = (folder.path / "in.txt").string();
        {
            std::ifstream in(script("demo-finish.txt"));
            std::ofstream out(input);
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line[0] != '#' && std::stol(line) < c.stop) out << line << '\n';
            out << c.stop + 200 << " call /UI/CheckpointPanel/Continue Button.Press\n";
        }
        const char* const sun = "/Scenery/Sun:MeshRenderer.color";
        const long waiting = c.stop + 260;
        const TracedRun run = runScene({.scene = "demo",
                                        .input = input,
                                        .prefs = (folder.path / "prefs.sqlite3").string(),
                                        .frames = waiting,
                                        .every = 10,
                                        .watches = {kAlive, "/Session:GameEditor.CheckpointGot",
                                                    "/Line:MainLine.started", c.mesh, sun}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Trace& t = run.trace;
        const long crown = [&] {
            for (long f : t.frames())
                if (t.num(f, "/Session:GameEditor.CheckpointGot") == c.crown) return f;
            return 0L;
        }();
        ASSERT_GT(crown, 0);
        ASSERT_FALSE(t.flag(c.stop + 200, kAlive)) << "the line should have broken by the offer";
        ASSERT_NE(t.vec(c.stop, c.mesh), t.vec(crown, c.mesh))
            << "no colour zone between the crown and the death";
        ASSERT_NE(t.vec(c.stop, sun), t.vec(crown, sun));
        ASSERT_TRUE(t.flag(waiting, kAlive));
        ASSERT_FALSE(t.flag(waiting, "/Line:MainLine.started"));
        EXPECT_EQ(t.vec(waiting, c.mesh), t.vec(crown, c.mesh));
        EXPECT_EQ(t.vec(waiting, sun), t.vec(crown, sun));
    }
}

// The panels' controls, as a player would use them: start from the starter panel, pause and
// resume, and a death without a crown that fades the die panel in and restarts from Retry.
TEST(DemoPanels, StartPauseResumeAndRetryWork) {
    TempFolder folder;
    const std::string prefs = (folder.path / "prefs.sqlite3").string();
    const std::string input = (folder.path / "panels.txt").string();
    // Start, pause, resume from the panel, then miss the first turn into the wall; retry.
    std::ofstream(input) << "60 call /UI/StarterPanel/Start Button.Press\n120 key Escape\n"
                            "150 call /UI/PausePanel/Resume Button.Press\n"
                            "400 call /UI/DiePanel/Retry Button.Press\n";
    const TracedRun run =
        runScene({.scene = "demo",
                  .input = input,
                  .prefs = prefs,
                  .frames = 420,
                  .every = 1,
                  .watches = {kLinePos, kAlive, kSongTime, "timescale", "/Line:MainLine.started",
                              "/Line:MainLine.loopCount", "/UI/PausePanel.active", "/UI/DiePanel.active",
                              "/UI/DiePanel:CanvasGroup.alpha", "/UI/DiePanel/Progress:Slider.value",
                              "/UI/CheckpointPanel.active", "/UI/StarterPanel.active", kStoredPercent}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;

    EXPECT_FALSE(t.flag(59, "/Line:MainLine.started"));
    EXPECT_TRUE(t.flag(61, "/Line:MainLine.started"));
    EXPECT_FALSE(t.flag(61, "/UI/StarterPanel.active"));
    EXPECT_GT(t.num(61, kSongTime), 0);

    // Paused: the panel is up, time stands still, the line holds its place.
    EXPECT_TRUE(t.flag(130, "/UI/PausePanel.active"));
    EXPECT_FLOAT_EQ(t.num(130, "timescale"), 0);
    EXPECT_EQ(t.vec(130, kLinePos), t.vec(145, kLinePos));
    EXPECT_EQ(t.num(130, kSongTime), t.num(145, kSongTime));
    EXPECT_EQ(t.num(130, "/Line:MainLine.loopCount"), t.num(110, "/Line:MainLine.loopCount") - 1);
    // Resumed by the panel's button.
    EXPECT_FALSE(t.flag(152, "/UI/PausePanel.active"));
    EXPECT_FLOAT_EQ(t.num(152, "timescale"), 1);
    EXPECT_GT(t.vec(160, kLinePos)[2], t.vec(152, kLinePos)[2]);

    // No turn: the line breaks on the wall at the first corner; with no crown the die panel
    // fades in, the slider fills towards the share of the song played, nothing is offered.
    const long death = [&] {
        for (long f : t.frames())
            if (!t.flag(f, kAlive)) return f;
        return 0L;
    }();
    ASSERT_GT(death, 150);
    EXPECT_GT(t.num(death + 30, "/UI/DiePanel:CanvasGroup.alpha"), 0.4f);
    EXPECT_GT(t.num(death + 60, "/UI/DiePanel/Progress:Slider.value"), 0);
    EXPECT_FALSE(t.flag(death + 60, "/UI/CheckpointPanel.active"));
    EXPECT_GT(t.num(death + 60, kStoredPercent), 0);

    // Retry reloads the level: the line waits at the start again behind the starter panel.
    EXPECT_EQ(t.vec(410, kLinePos), (std::vector<float>{0, 1, 0}));
    EXPECT_FALSE(t.flag(410, "/Line:MainLine.started"));
    EXPECT_TRUE(t.flag(410, "/UI/StarterPanel.active"));
    EXPECT_FALSE(t.flag(410, "/UI/DiePanel.active"));
}

// A turn in the middle of a leg takes the line off the floor: it falls onto the slab under
// the course and breaks there, and the die panel comes up, instead of falling for ever.
TEST(DemoFall, ALineThatLeavesTheCourseBreaksBelowIt) {
    TempFolder folder;
    const std::string input = (folder.path / "fall.txt").string();
    std::ofstream(input) << "60 key Space\n100 key Space\n";
    const TracedRun run = runScene({.scene = "demo",
                                    .input = input,
                                    .prefs = (folder.path / "p.sqlite3").string(),
                                    .frames = 400,
                                    .every = 1,
                                    .watches = {kLinePos, kAlive, "/UI/DiePanel.active"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    long death = 0;
    for (long f : t.frames())
        if (!t.flag(f, kAlive)) {
            death = f;
            break;
        }
    ASSERT_GT(death, 100) << "never died";
    EXPECT_LT(t.vec(death, kLinePos)[1], -5) << "it fell first";
    EXPECT_GT(t.vec(t.last(), kLinePos)[1], -9) << "and lies on the slab";
    EXPECT_TRUE(t.flag(death + 5, "/UI/DiePanel.active"));
}

} // namespace lr::test
