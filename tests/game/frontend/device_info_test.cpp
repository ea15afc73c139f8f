// The device overlay, its switch, the model label and the frame-rate cap.
#include "frontend_fixture.h"
#include "game/frontend/device_info.h"
#include "platform/runtime/application.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
using game::info;

class DeviceInfoTest : public FrontendFixture {
  protected:
    // An overlay whose three lines start at x 0; shown at x 100, parked at x -100.
    info& overlay(float speed) {
        // The five arrays run in parallel: index 0 is the frame rate, 1 the battery, 2 the model.
        // A new line must take the same index in each, or a text would glide to another line's
        // place. The z values 5 and 9 are not 0, so that the overlay's own z of 0 can be told from
        // a copied one.
        auto& o = add<info>("Overlay");
        o.speed = speed;
        Ref<Transform>* lines[] = {&o.trafps, &o.trabat, &o.tramo};
        Ref<Transform>* shown[] = {&o.fpspos, &o.batpos, &o.mopos};
        Ref<Transform>* parked[] = {&o.bf, &o.bb, &o.bm};
        Ref<Text>* texts[] = {&o.fps, &o.battery, &o.model};
        for (int i = 0; i < 3; ++i) {
            GameObject& line = scene().createObject("Line");
            line.transform().setPosition({0, 10, 5});
            *texts[i] = &line.addComponent<Text>();
            *lines[i] = &line.transform();
            GameObject& s = scene().createObject("Shown");
            s.transform().setPosition({100, 20, 9});
            *shown[i] = &s.transform();
            GameObject& p = scene().createObject("Parked");
            p.transform().setPosition({-100, 0, 9});
            *parked[i] = &p.transform();
        }
        return o;
    }
};

TEST_F(DeviceInfoTest, TheLinesGlideInWhileTheStoredSwitchIsOnAndOutOtherwise) {
    info& o = overlay(0.5f);
    step();
    EXPECT_EQ(o.trafps->position(), (Vector3{-50, 5, 0})); // "info" missing: parked, z set to 0
    PlayerPrefs::SetInt("info", 1);
    step();
    // Half way from where the last frame left it: x from -50 towards 100 is 25, y from 5 towards
    // 20 is 12.5.
    EXPECT_EQ(o.tramo->position(), (Vector3{25, 12.5f, 0}));
    EXPECT_EQ(o.model->text, "Headless");
    PlayerPrefs::SetInt("info", 2); // a press of the switch in this frame
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("info"), 0);
    // The 2 is turned into 0 before the lines move, so this same frame already heads for the
    // parked place: x from 25 towards -100 is -37.5, y from 12.5 towards 0 is 6.25.
    EXPECT_EQ(o.trabat->position(), (Vector3{-37.5f, 6.25f, 0}));
}

TEST_F(DeviceInfoTest, SpeedOneJumpsAndSpeedZeroStays) {
    PlayerPrefs::SetInt("info", 1);
    info& fast = overlay(1);
    step();
    EXPECT_EQ(fast.trafps->position(), (Vector3{100, 20, 0}));
    // The first overlay belongs to the scene being replaced, so `fast` is not used past this
    // point.
    engine->setScene(std::make_unique<Scene>("again", 7));
    info& still = overlay(0);
    step();
    // With speed 0 x and y stay put, but z still goes from 5 to 0.
    EXPECT_EQ(still.trafps->position(), (Vector3{0, 10, 0}));
}

TEST_F(DeviceInfoTest, TheTextsShowTheRunsAverageRateTheBatteryAndTheModel) {
    EXPECT_EQ(game::frameRateText(300, 5), "60 FPS");
    // 299 / 5 is 59.8 and is cut down, not rounded. The allowance that lets the 300 frames below
    // read 60 must stay too small to lift this one.
    EXPECT_EQ(game::frameRateText(299, 5), "59 FPS");
    // A run of zero length gives 0 and no division by zero.
    EXPECT_EQ(game::frameRateText(10, 0), "0 FPS");
    EXPECT_EQ(game::batteryText(0.5f), "Battery 50%");
    EXPECT_EQ(game::batteryText(0.575f), "Battery 57.5%");
    // A level of -1 gets no special text; it is scaled like the others.
    EXPECT_EQ(game::batteryText(-1), "Battery -100%");

    // On the real clock: 300 frames of 1/60 s sum to a hair over 5 s and still read 60.
    PlayerPrefs::SetInt("info", 1);
    SystemInfo::setBatteryLevel(-1);
    SystemInfo::setDeviceModel("");
    info& o = overlay(0.2f);
    step(300);
    EXPECT_EQ(o.fps->text, "60 FPS");
    EXPECT_EQ(o.battery->text, "Battery -100%");
    EXPECT_EQ(o.model->text, "");
}

TEST_F(DeviceInfoTest, TwoPressesOfTheSwitchReturnItToOff) {
    auto& sw = add<game::infocontroller>();
    step();
    // Each press adds one to the stored value: 0 becomes 1, which is on, and the second press
    // makes it 2.
    sw.infoeiei();
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("info"), 1);
    sw.infoeiei();
    EXPECT_EQ(PlayerPrefs::GetInt("info"), 2);
    // The 2 lasts until the next frame, which folds it back to 0, so the switch has two lasting
    // states.
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("info"), 0);
    EXPECT_EQ(sw.info, 0);
}

TEST_F(DeviceInfoTest, TheModelLabelAndTheFrameRateCap) {
    SystemInfo::setDeviceModel("Pixel Test");
    Text& label = scene().createObject("Model").addComponent<Text>();
    add<game::modelname>().text = &label;
    auto& cap = add<game::FrameRate>();
    step();
    EXPECT_EQ(label.text, "Pixel Test");
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Changed after the first frame to show that the cap is applied again on later frames and not
    // once at the start.
    cap.target = 30;
    step();
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

} // namespace lr::test
