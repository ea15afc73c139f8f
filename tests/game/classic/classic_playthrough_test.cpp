// The committed playthroughs of the two classic levels, through the runner on the build's scene
// list: both reach their goal, with the zones, markers, counters and effects along the way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace lr::test {
namespace {

const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

// One run: the JSON line of a sampled frame, and the value text of a watch in it.
class LevelRun {
public:
    LevelRun(const std::string& scene, const std::string& script, long frames, const std::vector<std::string>& watches) {
        std::vector<std::string> args{"run", "--project", LR_CONTENT_DIR, "--scene", scene, "--input", kScripts + script,
                                      "--frames", std::to_string(frames), "--every", "10"};
        for (const std::string& w : watches) args.insert(args.end(), {"--watch", w});
        ProcessResult r = runLinerunner(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }
    std::string value(long frame, const std::string& spec) const {
        const std::string head = "{\"frame\":" + std::to_string(frame) + ",";
        for (const std::string& line : lines_) {
            if (line.rfind(head, 0) != 0) continue;
            std::size_t pos = line.find("\"" + spec + "\":");
            if (pos == std::string::npos) break;
            std::size_t from = pos + spec.size() + 3;
            std::size_t to = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
            return line.substr(from, to - from);
        }
        ADD_FAILURE() << "no value of " << spec << " at frame " << frame;
        return {};
    }
    float number(long frame, const std::string& spec) const { return std::stof(value(frame, spec)); }

private:
    std::vector<std::string> lines_;
};

TEST(ClassicPlaythrough, ControlLevelReachesItsGoalThroughEveryZone) {
    LevelRun run("12", "control.txt", 950,
            {"/UI/FinishPanel.active", "/Line:Control.isAlive", "static:Control.loopCount", "static:gem.scoreint",
             "/UI/Gems:Text.text", "/Zones/TapHere.active", "static:cubebar.cube", "static:CameraMovement.use",
             "static:finish.use", "static:BloomEffect.staticfloat", "static:GlitchEffect.intensity",
             "/Line:Control.speed", "/Line:Control.matchange3", "/Line:Control.up", "/UI/Percent:Text.text",
             "/Zones/GuidePlate:Animator.currentState"});
    EXPECT_EQ(run.value(850, "/UI/FinishPanel.active"), "false");
    EXPECT_EQ(run.value(950, "/UI/FinishPanel.active"), "true");
    EXPECT_EQ(run.value(950, "/Line:Control.isAlive"), "true");
    EXPECT_EQ(run.value(950, "static:Control.loopCount"), "4") << "the finish zone";
    EXPECT_EQ(run.value(950, "static:gem.scoreint"), "4");
    EXPECT_EQ(run.value(950, "/UI/Gems:Text.text"), "\"4\"");
    EXPECT_EQ(run.value(410, "/Zones/TapHere.active"), "true");
    EXPECT_EQ(run.value(500, "/Zones/TapHere.active"), "null") << "the tab marker saw the tap and went";
    EXPECT_EQ(run.value(750, "/Zones/GuidePlate:Animator.currentState"), "\"\"");
    EXPECT_EQ(run.value(950, "/Zones/GuidePlate:Animator.currentState"), "\"perfect\"") << "touched, but with no tap just before";
    EXPECT_EQ(run.value(950, "static:cubebar.cube"), "19") << "the first tap's cube";
    EXPECT_EQ(run.value(950, "static:CameraMovement.use"), "false");
    EXPECT_EQ(run.value(950, "static:finish.use"), "true");
    EXPECT_GT(run.number(950, "static:BloomEffect.staticfloat"), 2.4f);
    EXPECT_EQ(run.number(950, "static:GlitchEffect.intensity"), 0);
    EXPECT_EQ(run.number(250, "/Line:Control.speed"), 15);
    EXPECT_EQ(run.number(750, "/Line:Control.speed"), 5);
    EXPECT_EQ(run.value(950, "/Line:Control.matchange3"), "true");
    EXPECT_EQ(run.value(950, "/Line:Control.up"), "true");
    EXPECT_EQ(run.value(950, "/UI/Percent:Text.text"), "\"93%\"") << "the song paused at the goal";
}

TEST(ClassicPlaythrough, ControlLevelRespawnsFromTheWallOfAMissedCorner) {
    LevelRun run("12", "control-respawn.txt", 300,
            {"/Line.position", "/Line:Control.isAlive", "/Line:Control.Started", "/UI/DeathPanel.active", "tag:pawn"});
    EXPECT_EQ(run.value(190, "/Line:Control.isAlive"), "false");
    EXPECT_EQ(run.value(190, "/UI/DeathPanel.active"), "true");
    EXPECT_EQ(run.value(190, "tag:pawn"), "4");
    EXPECT_EQ(run.value(210, "/Line:Control.isAlive"), "true");
    EXPECT_EQ(run.value(210, "/Line:Control.Started"), "false");
    EXPECT_EQ(run.value(210, "/UI/DeathPanel.active"), "false");
    EXPECT_EQ(run.value(210, "tag:pawn"), "0") << "the pawns are removed";
    EXPECT_EQ(run.value(300, "/Line:Control.Started"), "true");
}

TEST(ClassicPlaythrough, Control1LevelRunsToItsGoalWithoutATap) {
    LevelRun run("13", "control1.txt", 800,
            {"/UI/FinishPanel.active", "/Line:Control1.isAlive", "static:Control1.loopCount", "static:gem.scoreint",
             "/Line.rotation", "static:CameraMovement.x"});
    EXPECT_EQ(run.value(700, "/UI/FinishPanel.active"), "false");
    EXPECT_EQ(run.value(800, "/UI/FinishPanel.active"), "true");
    EXPECT_EQ(run.value(800, "/Line:Control1.isAlive"), "true");
    EXPECT_EQ(run.value(800, "static:Control1.loopCount"), "4");
    EXPECT_EQ(run.value(800, "static:gem.scoreint"), "3");
    EXPECT_EQ(run.value(300, "/Line.rotation"), "[0,0,0]") << "the markers step the counter, only a tap turns";
    EXPECT_EQ(run.number(800, "static:CameraMovement.x"), 6) << "the camera zone";
}

}  // namespace
}  // namespace lr::test
