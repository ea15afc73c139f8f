// The committed playthroughs of the four controller levels, run through the runner on the
// build's scene list: each reaches its end (or its death) with the course's props fired.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace lr::test {
namespace {

const std::string kProject = LR_CONTENT_DIR;
const std::string kScripts = std::string(LR_CONTENT_DIR) + "/scripts/";

// The watched values of a run, by frame and watch spec, as numbers (bools as 0 or 1).
class Playthrough {
public:
    Playthrough(const std::string& scene, const std::string& script, long frames, const std::vector<std::string>& watches) {
        std::vector<std::string> args{"run", "--project", kProject, "--scene", scene, "--input", kScripts + script,
                                      "--frames", std::to_string(frames), "--every", "10"};
        for (const std::string& w : watches) {
            args.push_back("--watch");
            args.push_back(w);
        }
        ProcessResult r = runLinerunner(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }
    std::vector<float> at(long frame, const std::string& spec) const {
        const std::string head = "{\"frame\":" + std::to_string(frame) + ",";
        for (const std::string& line : lines_) {
            if (line.rfind(head, 0) != 0) continue;
            std::size_t pos = line.find("\"" + spec + "\":");
            if (pos == std::string::npos) break;
            std::size_t from = pos + spec.size() + 3;
            std::size_t to = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
            return numbers(line.substr(from, to - from));
        }
        ADD_FAILURE() << "no value of " << spec << " at frame " << frame;
        return {0, 0, 0};
    }
    float one(long frame, const std::string& spec) const { return at(frame, spec).front(); }

private:
    static std::vector<float> numbers(std::string text) {
        if (text == "true") return {1};
        if (text == "false") return {0};
        for (char& c : text)
            if (c == '[' || c == ']' || c == ',') c = ' ';
        std::istringstream in(text);
        std::vector<float> out;
        for (float v; in >> v;) out.push_back(v);
        if (out.empty()) out.push_back(0);
        return out;
    }
    std::vector<std::string> lines_;
};

}  // namespace

TEST(ControllerPlaythroughs, TheRoadLevelRunsToItsFinishCollectingOnTheWay) {
    Playthrough p("main", "road-finish.txt", 1460,
                  {"/Head.position", "/Head:line.alive", "/Head:line.offset", "/Gems/Dia0_35.scale", "/Gems/Dia12_70.scale",
                   "/Gems/Crown1:Light.enabled", "/Gems/Crown2:Light.enabled", "/Scenery/Lanterns.active",
                   "/Scenery/Curtain.active", "/Scenery/Gate.position", "/Scenery/Boulder.position",
                   "/Song:AudioSource.isPlaying", "/Head:AudioSource.enabled", "tag:Untagged"});
    EXPECT_EQ(p.one(1460, "/Head:line.alive"), 1) << "no wall, glass or air touched";
    EXPECT_EQ(p.one(1460, "/Song:AudioSource.isPlaying"), 1);
    EXPECT_EQ(p.one(1460, "/Head:AudioSource.enabled"), 1);
    EXPECT_EQ(p.at(1420, "/Head:line.offset"), (std::vector<float>{-32, 44, -32})) << "the finish pulled the camera back";
    EXPECT_EQ(p.at(1380, "/Head:line.offset"), (std::vector<float>{-8, 11, -8}));
    EXPECT_LE(p.at(1460, "/Gems/Dia0_35.scale")[2], 0) << "diamonds on the road are taken";
    EXPECT_LE(p.at(1460, "/Gems/Dia12_70.scale")[2], 0);
    EXPECT_EQ(p.one(1460, "/Gems/Crown1:Light.enabled"), 1) << "both crowns taken";
    EXPECT_EQ(p.one(1460, "/Gems/Crown2:Light.enabled"), 1);
    EXPECT_EQ(p.one(1460, "/Scenery/Lanterns.active"), 1);
    EXPECT_EQ(p.one(1460, "/Scenery/Curtain.active"), 0);
    EXPECT_NEAR(p.at(1460, "/Scenery/Gate.position")[1], 8, 1e-3);
    EXPECT_LT(p.at(1460, "/Scenery/Boulder.position")[1], 0) << "the boulder fell into the sea";
    EXPECT_GT(p.one(1460, "tag:Untagged"), 1400) << "a tail piece every frame";
}

TEST(ControllerPlaythroughs, TheRoadLevelDiesInTheFirstWallAndRRestartsIt) {
    Playthrough p("main", "road-wall.txt", 260,
                  {"/Head.position", "/Head:line.alive", "/Head/Burst.active", "/Main Camera:AudioSource.enabled", "scene"});
    EXPECT_EQ(p.one(190, "/Head:line.alive"), 0);
    EXPECT_EQ(p.one(190, "/Head/Burst.active"), 1);
    EXPECT_EQ(p.one(190, "/Main Camera:AudioSource.enabled"), 1);
    EXPECT_NEAR(p.at(190, "/Head.position")[2], 18, 0.5) << "stopped at the wall past the first corner";
    EXPECT_EQ(p.at(220, "/Head.position"), (std::vector<float>{0, 0.5f, 0})) << "R reloaded the level";
    EXPECT_EQ(p.one(260, "/Head:line.alive"), 1);
    EXPECT_GT(p.at(260, "/Head.position")[2], 5);
}

TEST(ControllerPlaythroughs, TheCubeLevelJumpsTeleportsDiesAtTheEndAndRestarts) {
    Playthrough p("2", "cube-run.txt", 1420,
                  {"/Actor.position", "/Actor:CubeMovement.isAlive", "/UI/StartText.active", "/UI/RestartText.active",
                   "/UI/RestartButton.active", "/Music:AudioSource.isPlaying", "/Props/Lamps.active", "/Props/Dark.active",
                   "/Props/ExitGlow.active", "/Props/PortalGlow.active", "/Props/Block.position", "scene"});
    EXPECT_EQ(p.one(60, "/UI/StartText.active"), 0);
    EXPECT_EQ(p.one(60, "/Music:AudioSource.isPlaying"), 1);
    EXPECT_GT(p.at(350, "/Actor.position")[1], 2) << "over the gap off the launch pad";
    EXPECT_EQ(p.one(1320, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.one(1320, "/Props/Dark.active"), 0);
    EXPECT_EQ(p.one(1320, "/Props/ExitGlow.active"), 1) << "through the portal";
    EXPECT_EQ(p.one(1320, "/Props/PortalGlow.active"), 0);
    EXPECT_LT(p.at(1320, "/Props/Block.position")[1], 0);
    EXPECT_EQ(p.one(1320, "/Actor:CubeMovement.isAlive"), 1) << "alive to the end of the track";
    EXPECT_EQ(p.one(1400, "/Actor:CubeMovement.isAlive"), 0) << "then the closing wall";
    EXPECT_EQ(p.one(1400, "/UI/RestartButton.active"), 1);
    EXPECT_EQ(p.one(1400, "/UI/RestartText.active"), 1);
    EXPECT_EQ(p.one(1400, "/Music:AudioSource.isPlaying"), 0);
    EXPECT_EQ(p.one(1420, "/UI/StartText.active"), 1) << "the restart button reloaded build index 2";
    EXPECT_EQ(p.at(1420, "/Actor.position"), (std::vector<float>{0, 0.5f, 0}));
}

TEST(ControllerPlaythroughs, TheFlagCourseRunsItsTrackIntoTheClosingWall) {
    Playthrough p("10", "flag-run.txt", 1300,
                  {"/Actor.position", "/Actor:playmovement.isAlive", "/Music.active", "/Props/Lamps.active",
                   "/Props/Shade.active", "/Props/Gate.position", "/Props/Sign.position", "static:playmovement.loopCount"});
    EXPECT_EQ(p.one(1200, "/Actor:playmovement.isAlive"), 1);
    EXPECT_GT(p.at(1200, "/Actor.position")[0], 100) << "far along the track";
    EXPECT_EQ(p.one(1300, "/Actor:playmovement.isAlive"), 0);
    EXPECT_EQ(p.one(1300, "/Music.active"), 0);
    EXPECT_EQ(p.one(1300, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.one(1300, "/Props/Shade.active"), 0);
    EXPECT_NEAR(p.at(1300, "/Props/Gate.position")[1], 7, 1e-3);
    EXPECT_GT(p.at(1300, "/Props/Sign.position")[1], p.at(10, "/Props/Sign.position")[1] + 8);
    EXPECT_EQ(p.one(1300, "static:playmovement.loopCount"), 1083) << "one count per physics step";
}

TEST(ControllerPlaythroughs, TheTouchCourseRunsToTheEndOfItsTrackAndFalls) {
    Playthrough p("11", "touch-run.txt", 1300,
                  {"/Runner.position", "/Runner:playercon.click", "/Song.active", "/Props/Lamps.active", "/Props/Flag.active",
                   "/Props/Curtain.active", "/Props/Block.position", "/Main Camera.position"});
    EXPECT_EQ(p.one(100, "/Song.active"), 1);
    EXPECT_GT(p.at(250, "/Runner.position")[1], 1) << "thrown by the launch pad";
    EXPECT_NEAR(p.at(1100, "/Runner.position")[1], 0.45, 0.01) << "still on the track";
    EXPECT_LT(p.at(1300, "/Runner.position")[1], -5) << "ran off its end";
    EXPECT_EQ(p.one(1300, "/Props/Lamps.active"), 1);
    EXPECT_EQ(p.one(1300, "/Props/Flag.active"), 1);
    EXPECT_EQ(p.one(1300, "/Props/Curtain.active"), 0);
    EXPECT_LT(p.at(1300, "/Props/Block.position")[1], 0);
    const auto runner = p.at(1100, "/Runner.position");
    const auto cam = p.at(1100, "/Main Camera.position");
    EXPECT_NEAR(cam[1] - runner[1], 14, 1) << "the camera follows the marker";
}

}  // namespace lr::test
