// Screenshots of the demo and the two classic levels at a few moments of their committed
// playthroughs, drawn offscreen as the player draws them. They are kept under the build
// folder's screenshots/ for people to look at; the checks here only make sure that each
// shows a course (not a blank screen), the line in its colour, and the HUD where it should be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "platform/app/desktop/player.h"
#include "platform/render/texture.h"
#include "platform/scene/project.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
    int r, g, b;
};
using PixelTest = std::function<bool(Rgb)>;

class DemoAndClassicShots : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        fs::create_directories(kept());
    }
    static fs::path kept() { return fs::current_path() / "screenshots"; }

    // Plays `scene` with its script to `frame` and keeps the picture as <name>.png.
    void shoot(int scene, const std::string& script, long frame, const std::string& name) {
        PlayerOptions o;
        o.project = Project::load(LR_CONTENT_DIR);
        o.sceneIndex = scene;
        o.script = InputScript::load(fs::path(LR_CONTENT_DIR) / "scripts" / script);
        o.frames = frame;
        o.width = kWidth, o.height = kHeight;
        o.screenshot = kept() / (name + ".png");
        std::ostringstream err;
        ASSERT_EQ(playInWindow(o, err), 0) << err.str();
        picture_ = Texture::loadPng(o.screenshot);
        ASSERT_EQ(picture_->width, kWidth);
    }

    // Pixels in the rectangle (fractions of the picture) that pass the test.
    int count(const PixelTest& test, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); ++y)
            for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); ++x) {
                const unsigned char* p = &picture_->pixels()[(static_cast<size_t>(y) * kWidth + x) * 4];
                n += test({p[0], p[1], p[2]});
            }
        return n;
    }
    // Not blank: more than one colour makes up a good part of the picture.
    void expectNotBlank() const {
        const unsigned char* first = picture_->pixels().data();
        const Rgb sky{first[0], first[1], first[2]};
        const int other = count([&](Rgb c) {
            return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 40;
        });
        EXPECT_GT(other, kWidth * kHeight / 20) << "hardly anything but the sky";
    }

    std::shared_ptr<Texture> picture_;
};

const PixelTest kYellow = [](Rgb c) { return c.r > 200 && c.g > 160 && c.b < 130; };
const PixelTest kCyan = [](Rgb c) { return c.r < 160 && c.g > 190 && c.b > 190; };
const PixelTest kGreen = [](Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; };
const PixelTest kGold = [](Rgb c) { return c.r > 220 && c.g > 180 && c.g < 230 && c.b < 120; };
const PixelTest kWhite = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };

TEST_F(DemoAndClassicShots, Demo) {
    shoot(8, "demo-finish.txt", 30, "demo-start");
    expectNotBlank();
    EXPECT_GT(count(kYellow, 0.4f, 0.4f, 0.6f, 0.6f), 50) << "the line waits in the middle";
    EXPECT_GT(count(kWhite, 0.3f, 0, 0.7f, 0.3f), 200) << "the start prompt's words";

    shoot(8, "demo-finish.txt", 1500, "demo-crown");
    expectNotBlank();
    EXPECT_GT(count(kYellow), 500) << "the line and its trail";
    EXPECT_GT(count(kGreen, 0.8f, 0, 1, 0.15f), 30) << "the first crown indicator lit";

    shoot(8, "demo-finish.txt", 5990, "demo-finish");
    expectNotBlank();
    EXPECT_GT(count(kYellow), 300);
    EXPECT_GT(count(kGreen, 0.8f, 0, 1, 0.15f), 100) << "three crowns";
}

TEST_F(DemoAndClassicShots, Control) {
    shoot(12, "control.txt", 30, "control-start");
    expectNotBlank();
    EXPECT_GT(count(kYellow, 0.4f, 0.35f, 0.6f, 0.65f), 30) << "the line's head";
    EXPECT_GT(count(kWhite, 0, 0, 0.2f, 0.2f), 20) << "the cube count and its label";

    shoot(12, "control.txt", 600, "control-run");
    expectNotBlank();
    EXPECT_GT(count(kYellow), 500) << "the head and its trail";

    shoot(12, "control.txt", 5870, "control-finish");
    expectNotBlank();
    EXPECT_GT(count(kGold, 0.3f, 0.25f, 0.7f, 0.4f), 100) << "the golden words of the finish panel";
}

TEST_F(DemoAndClassicShots, Control1) {
    shoot(13, "control1.txt", 30, "control1-start");
    expectNotBlank();
    EXPECT_GT(count(kCyan, 0.4f, 0.35f, 0.6f, 0.65f), 30) << "the line's head";

    shoot(13, "control1.txt", 1500, "control1-run");
    expectNotBlank();
    EXPECT_GT(count(kCyan), 500) << "the head and its trail";

    shoot(13, "control1.txt", 2700, "control1-finish");
    expectNotBlank();
    EXPECT_GT(count(kGold, 0.3f, 0.25f, 0.7f, 0.4f), 100) << "the golden words of the finish panel";
    EXPECT_GT(count([](Rgb c) { return c.b > 120 && c.g > 100 && c.r < 80; }), 300)
        << "the trail, blended blue";
}

} // namespace
} // namespace lr
