// A real run through the runner: the line moves under its own power through zones, a colour
// fade and a keyed animation set in a scene file, and the runner watches what they change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace lr::test {
namespace {

const std::string kFixtures = std::string(LR_TEST_DIR) + "/game/level/fixtures/";

// The watched values of one frame's trace line, by watch spec, as numbers (bools as 0 or 1).
class Trace {
public:
    explicit Trace(const std::string& out) {
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }
    std::vector<float> at(long frame, const std::string& spec) const {
        const std::string head = "{\"frame\":" + std::to_string(frame) + ",";
        for (const std::string& line : lines_) {
            if (line.rfind(head, 0) != 0) continue;
            std::size_t at = line.find("\"" + spec + "\":");
            if (at == std::string::npos) break;
            std::size_t from = at + spec.size() + 3;
            std::size_t to = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
            return numbers(line.substr(from, to - from));
        }
        ADD_FAILURE() << "no value of " << spec << " at frame " << frame;
        return {};
    }
    float one(long frame, const std::string& spec) const {
        auto v = at(frame, spec);
        return v.empty() ? -1 : v.front();
    }

private:
    static std::vector<float> numbers(std::string text) {
        if (text == "true") return {1};
        if (text == "false") return {0};
        for (char& c : text)
            if (c == '[' || c == ']' || c == ',') c = ' ';
        std::istringstream in(text);
        std::vector<float> out;
        for (float v; in >> v;) out.push_back(v);
        return out;
    }
    std::vector<std::string> lines_;
};

}  // namespace

TEST(TrigRunner, TheLineSetsOffEachZoneOnItsWayAndTheEffectsLast) {
    auto r = runLinerunner({"run", kFixtures + "zones_course.yaml", "--frames", "520", "--every", "10", "--input",
                            kFixtures + "zones_course.txt", "--watch", "/Line.position", "--watch",
                            "static:RenderSettings.fogDensity", "--watch", "static:RenderSettings.fogColor", "--watch",
                            "/FogZone:Trig.lerp", "--watch", "/Camera:Camera.backgroundColor", "--watch",
                            "/Wall:MeshRenderer.color", "--watch", "/Pillar.position", "--watch",
                            "/Key:RegularAnimation.isMoving", "--watch", "/Key:RegularAnimation.TargetPos", "--watch",
                            "/Line:MainLine.speed", "--watch", "/Gate.active", "--watch", "/Line:Rigidbody.mass",
                            "--watch", "/Line:MainLine.NoTail"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Trace t(r.out);

    // Zones are triggers only: the line keeps its pace through them (12 units a second).
    EXPECT_NEAR(t.at(200, "/Line.position")[2], 0.2f * 199, 0.3f);

    // Fog zone at z 12 (about frame 60): density and colour fade for 2 s, then stay.
    EXPECT_FLOAT_EQ(t.one(50, "static:RenderSettings.fogDensity"), 0.2f);
    EXPECT_EQ(t.one(100, "/FogZone:Trig.lerp"), 1);
    EXPECT_EQ(t.one(190, "/FogZone:Trig.lerp"), 0);
    float density = t.one(190, "static:RenderSettings.fogDensity");
    EXPECT_NEAR(density, 0.02f, 0.002f);
    EXPECT_FLOAT_EQ(t.one(360, "static:RenderSettings.fogDensity"), density);
    EXPECT_NEAR(t.at(360, "static:RenderSettings.fogColor")[2], 1, 0.01f);

    // Background zone at z 18.
    EXPECT_EQ(t.at(80, "/Camera:Camera.backgroundColor"), (std::vector<float>{0, 0, 0, 1}));
    auto sky = t.at(360, "/Camera:Camera.backgroundColor");
    EXPECT_NEAR(sky[0], 0.2f, 0.005f);
    EXPECT_NEAR(sky[2], 0.4f, 0.005f);

    // Colour fade at z 24, rate 2: half a second, about 63 % of the way from white to red.
    auto wall = t.at(360, "/Wall:MeshRenderer.color");
    EXPECT_FLOAT_EQ(wall[0], 1);
    EXPECT_NEAR(wall[1], 0.36f, 0.03f);

    // Keyed animation at z 36 lowers the pillar towards y 1; the scripted ResetObject at frame
    // 215 puts it back at y 8 and it stays there.
    EXPECT_EQ(t.at(10, "/Key:RegularAnimation.TargetPos"), (std::vector<float>{-10, 1, 40}));
    EXPECT_EQ(t.one(170, "/Key:RegularAnimation.isMoving"), 0);
    EXPECT_EQ(t.one(190, "/Key:RegularAnimation.isMoving"), 1);
    EXPECT_LT(t.at(210, "/Pillar.position")[1], 3);
    EXPECT_EQ(t.at(220, "/Pillar.position"), (std::vector<float>{-10, 8, 40}));
    EXPECT_EQ(t.at(360, "/Pillar.position"), (std::vector<float>{-10, 8, 40}));

    // Speed zone at z 48, switch at z 70.
    EXPECT_FLOAT_EQ(t.one(230, "/Line:MainLine.speed"), 12);
    EXPECT_FLOAT_EQ(t.one(250, "/Line:MainLine.speed"), 20);
    EXPECT_EQ(t.one(300, "/Gate.active"), 1);
    EXPECT_EQ(t.one(320, "/Gate.active"), 0);

    // Jump zone at z 90 (about frame 366): mass 1 and a push of 500 throw the line well up, the
    // trail pauses for 1 s, and on landing the line is heavy again.
    EXPECT_FLOAT_EQ(t.one(360, "/Line:Rigidbody.mass"), 100);
    EXPECT_FLOAT_EQ(t.one(370, "/Line:Rigidbody.mass"), 1);
    EXPECT_EQ(t.one(370, "/Line:MainLine.NoTail"), 1);
    EXPECT_EQ(t.one(440, "/Line:MainLine.NoTail"), 0);
    EXPECT_GT(t.at(420, "/Line.position")[1], 5);
    EXPECT_NEAR(t.at(520, "/Line.position")[1], 1, 0.01f);
    EXPECT_FLOAT_EQ(t.one(520, "/Line:Rigidbody.mass"), 100);
}

}  // namespace lr::test
