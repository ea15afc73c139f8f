// A real run through the runner: the line moves under its own power through zones, a colour
// fade and a keyed animation set in a scene file, and the runner watches what they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kFixtures = std::string(LR_TEST_DIR) + "/game/level/fixtures/";

} // namespace

TEST(TrigRunner, TheLineSetsOffEachZoneOnItsWayAndTheEffectsLast) {
    const TracedRun r = runScene(
        {.file = kFixtures + "zones_course.yaml",
         .input = kFixtures + "zones_course.txt",
         .frames = 520,
         .every = 10,
         .watches = {"/Line.position", "static:RenderSettings.fogDensity", "static:RenderSettings.fogColor",
                     "/FogZone:Trig.lerp", "/Camera:Camera.backgroundColor", "/Wall:MeshRenderer.color",
                     "/Pillar.position", "/Key:RegularAnimation.isMoving", "/Key:RegularAnimation.TargetPos",
                     "/Line:MainLine.speed", "/Gate.active", "/Line:Rigidbody.mass",
                     "/Line:MainLine.NoTail"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace& t = r.trace;

    // Zones are triggers only: the line keeps its pace through them (12 units a second).
    EXPECT_NEAR(t.vec(200, "/Line.position")[2], 0.2f * 199, 0.3f);

    // Fog zone at z 12 (about frame 60): density and colour fade for 2 s, then stay.
    EXPECT_FLOAT_EQ(t.num(50, "static:RenderSettings.fogDensity"), 0.2f);
    EXPECT_EQ(t.num(100, "/FogZone:Trig.lerp"), 1);
    EXPECT_EQ(t.num(190, "/FogZone:Trig.lerp"), 0);
    float density = t.num(190, "static:RenderSettings.fogDensity");
    EXPECT_NEAR(density, 0.02f, 0.002f);
    EXPECT_FLOAT_EQ(t.num(360, "static:RenderSettings.fogDensity"), density);
    EXPECT_NEAR(t.vec(360, "static:RenderSettings.fogColor")[2], 1, 0.01f);

    // Background zone at z 18.
    EXPECT_EQ(t.vec(80, "/Camera:Camera.backgroundColor"), (std::vector<float>{0, 0, 0, 1}));
    auto sky = t.vec(360, "/Camera:Camera.backgroundColor");
    EXPECT_NEAR(sky[0], 0.2f, 0.005f);
    EXPECT_NEAR(sky[2], 0.4f, 0.005f);

    // Colour fade at z 24, rate 2: half a second, about 63 % of the way from white to red.
    auto wall = t.vec(360, "/Wall:MeshRenderer.color");
    EXPECT_FLOAT_EQ(wall[0], 1);
    EXPECT_NEAR(wall[1], 0.36f, 0.03f);

    // Keyed animation at z 36 lowers the pillar towards y 1; the scripted ResetObject at frame
    // 215 puts it back at y 8 and it stays there.
    EXPECT_EQ(t.vec(10, "/Key:RegularAnimation.TargetPos"), (std::vector<float>{-10, 1, 40}));
    EXPECT_EQ(t.num(170, "/Key:RegularAnimation.isMoving"), 0);
    EXPECT_EQ(t.num(190, "/Key:RegularAnimation.isMoving"), 1);
    EXPECT_LT(t.vec(210, "/Pillar.position")[1], 3);
    EXPECT_EQ(t.vec(220, "/Pillar.position"), (std::vector<float>{-10, 8, 40}));
    EXPECT_EQ(t.vec(360, "/Pillar.position"), (std::vector<float>{-10, 8, 40}));

    // Speed zone at z 48, switch at z 70.
    EXPECT_FLOAT_EQ(t.num(230, "/Line:MainLine.speed"), 12);
    EXPECT_FLOAT_EQ(t.num(250, "/Line:MainLine.speed"), 20);
    EXPECT_EQ(t.num(300, "/Gate.active"), 1);
    EXPECT_EQ(t.num(320, "/Gate.active"), 0);

    // Jump zone at z 90 (about frame 366): mass 1 and a push of 500 throw the line well up, the
    // trail pauses for 1 s, and on landing the line is heavy again.
    EXPECT_FLOAT_EQ(t.num(360, "/Line:Rigidbody.mass"), 100);
    EXPECT_FLOAT_EQ(t.num(370, "/Line:Rigidbody.mass"), 1);
    EXPECT_EQ(t.num(370, "/Line:MainLine.NoTail"), 1);
    EXPECT_EQ(t.num(440, "/Line:MainLine.NoTail"), 0);
    EXPECT_GT(t.vec(420, "/Line.position")[1], 5);
    EXPECT_NEAR(t.vec(520, "/Line.position")[1], 1, 0.01f);
    EXPECT_FLOAT_EQ(t.num(520, "/Line:Rigidbody.mass"), 100);
}

} // namespace lr::test
