// The level-select carousel: the clamp, the blends and choosing a level.
#include "frontend_fixture.h"
#include "game/frontend/level_select.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace lr::test {
using game::mapcontroller;

// Drives a mapcontroller by hand, frame by frame, against a small scene built in code. carousel()
// wires its camera, markers, songs, colours and views, and the tests then change the level, call
// step() with a chosen time and read the result. Only the steps move the camera, volumes and
// colour, so a call to plus() or minus() is followed by a step before anything is checked.
// Expected numbers come from rate times step time, with both blend rates set to 6.
class LevelSelectTest : public FrontendFixture {
  protected:
    // The carousel on the camera's own object at the origin; markers at x = 10, 20, 30, 40;
    // level N's colour is (N/10, 0, 0, 1); scenes 1 .. 4.
    mapcontroller& carousel(int level) {
        GameObject& camera = scene().createObject("Camera");
        auto& m = camera.addComponent<mapcontroller>();
        m._selectcam = &camera.addComponent<Camera>();
        m._selectcam->backgroundColor = {0, 0, 0, 0};
        m.cam = &camera.transform();
        m.lerpTime = 6;
        m.smooth = 6;
        m.level = level;
        // Level N sits at index N - 1 in these four tables, so a single loop can fill the
        // controller's separate numbered fields.
        Ref<Transform>* markers[] = {&m.lvl1, &m.lvl2, &m.lvl3, &m.lvl4};
        Ref<AudioSource>* songs[] = {&m.as1, &m.as2, &m.as3, &m.as4};
        Color* colours[] = {&m.col1, &m.col2, &m.col3, &m.col4};
        int* scenes[] = {&m.scene1, &m.scene2, &m.scene3, &m.scene4};
        for (int i = 0; i < 4; ++i) {
            GameObject& marker = scene().createObject("Marker");
            marker.transform().setPosition({10.0f * (i + 1), 0, 0});
            *markers[i] = &marker.transform();
            *songs[i] = &marker.addComponent<AudioSource>();
            (*songs[i])->setVolume(i == 0 ? 1.0f : 0.0f);
            *colours[i] = {0.1f * (i + 1), 0, 0, 1};
            *scenes[i] = i + 1;
        }
        for (const char* view : {"Loading", "LoadCam", "SelectCam", "Canvas"})
            scene().createObject(view);
        m.loading = scene().find("/Loading");
        m.loadcam = scene().find("/LoadCam");
        m.selectcam = scene().find("/SelectCam");
        m.canvas = scene().find("/Canvas");
        // Both start hidden, so finding them active after a choice proves that the choice showed
        // them.
        m.loading->SetActive(false);
        m.loadcam->SetActive(false);
        return m;
    }
};

TEST_F(LevelSelectTest, TheSelectionIsClampedToOneToFourInTheSameFrame) {
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {5, 4}, {9, 4}, {3, 3}};
    for (auto [set, shown] : cases) {
        // A fresh scene per case puts the camera back at the origin; the expected 6 * shown holds
        // only for a glide that starts from x = 0.
        engine->setScene(std::make_unique<Scene>("select", 6));
        mapcontroller& m = carousel(set);
        step(1, 0.1f);
        EXPECT_EQ(m.level, shown);
        // The glide went towards the clamped level's marker in that frame: 0.6 of the way.
        EXPECT_FLOAT_EQ(m.cam->position().x, 6.0f * shown);
    }
    // The buttons at both ends: plus at 4 and minus at 1 must leave the level where it was once a
    // step has run.
    mapcontroller& m = carousel(4);
    m.plus();
    step();
    EXPECT_EQ(m.level, 4);
    m.level = 1;
    m.minus();
    step();
    EXPECT_EQ(m.level, 1);
}

TEST_F(LevelSelectTest, PreviewSongsFadeAtHalfASecondAndTheBackgroundBlends) {
    mapcontroller& m = carousel(1);
    step(1, 0.2f);
    EXPECT_FLOAT_EQ(m.as1->volume(), 1.0f);                        // already full stays full
    EXPECT_FLOAT_EQ(m._selectcam->backgroundColor.r, 0.1f * 1.0f); // 1.2 x dt clamps to 1
    m.plus();
    step(1, 0.1f);
    // Half a second's rate over 0.1 s is 0.05, taken from the old song and given to the new one.
    EXPECT_FLOAT_EQ(m.as1->volume(), 0.95f);
    EXPECT_FLOAT_EQ(m.as2->volume(), 0.05f);
    EXPECT_FLOAT_EQ(m.as3->volume(), 0.0f);
    EXPECT_NEAR(m._selectcam->backgroundColor.r, 0.1f + (0.2f - 0.1f) * 0.6f, 1e-6);
    // Three more seconds outlast the two a full fade takes, so both volumes must stop at their
    // limits.
    step(30, 0.1f);
    EXPECT_FLOAT_EQ(m.as1->volume(), 0.0f);
    EXPECT_FLOAT_EQ(m.as2->volume(), 1.0f);
}

// The camera target is a separate object here. Each glide starts from the controller's own
// position, so at rate 0 the rig leaves (-5, 2, 0) for (1, 1, 1) and gets no nearer to marker 3.
TEST_F(LevelSelectTest, ZeroRatesFreezeTheColourAndPinTheCameraToItsCarrier) {
    mapcontroller& m = carousel(3);
    m.smooth = 0;
    m.lerpTime = 0;
    GameObject& rig = scene().createObject("Rig");
    rig.transform().setPosition({-5, 2, 0});
    m.cam = &rig.transform();
    m.transform().setPosition({1, 1, 1});
    step(5);
    EXPECT_EQ(m._selectcam->backgroundColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(rig.transform().position(), (Vector3{1, 1, 1}));
}

TEST_F(LevelSelectTest, ChoosingALevelSwapsTheViewsAndLoadsItsSceneUnlessLoaded) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        engine->setScene(std::make_unique<Scene>("select", 6));
        mapcontroller& m = carousel(3);
        m.loaded = loaded;
        step();
        m.selectthislevel();
        EXPECT_TRUE(m.loadcam->activeSelf());
        EXPECT_FALSE(m.selectcam->activeSelf());
        EXPECT_FALSE(m.canvas->activeSelf());
        EXPECT_TRUE(m.loading->activeSelf());
        step(3);
        // Scene 6 is the select scene itself: with loaded set it stays active, otherwise level 3
        // brings scene 3.
        EXPECT_EQ(activeIndex(), loaded ? 6 : 3);
    }
}

} // namespace lr::test
