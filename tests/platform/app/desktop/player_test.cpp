#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/app/desktop/player.h"
#include "platform/render/texture.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        shot_ = fs::temp_directory_path() / ("linerunner-player-" + std::to_string(::getpid()) + ".png");
        options_.project = Project::load(fs::path(LR_TEST_DIR) / "platform/app/desktop/fixtures/player");
        options_.sceneIndex = 1;
        options_.width = 160, options_.height = 90;
        options_.screenshot = shot_;
    }
    void TearDown() override { fs::remove(shot_); }

    // The middle pixel and a corner pixel of the screenshot.
    std::pair<const unsigned char*, const unsigned char*> play() {
        std::ostringstream err;
        EXPECT_EQ(playInWindow(options_, err), 0) << err.str();
        picture_ = Texture::loadPng(shot_);
        EXPECT_EQ(picture_->width, 160);
        EXPECT_EQ(picture_->height, 90);
        const auto pixel = [&](int x, int y) {
            return &picture_->pixels()[(static_cast<size_t>(y) * 160 + static_cast<size_t>(x)) * 4];
        };
        return {pixel(80, 45), pixel(1, 1)};
    }

    fs::path shot_;
    PlayerOptions options_;
    std::shared_ptr<Texture> picture_;
};

TEST_F(PlayerTest, RunsTheFramesAskedForAndWritesTheLastOneAsAPng) {
    options_.frames = 2;
    auto [middle, corner] = play();
    EXPECT_NEAR(middle[0], 255, 2); // 0.2 ambient + 0.8 light on white
    EXPECT_NEAR(corner[2], 255, 2);
    EXPECT_NEAR(corner[0], 0, 2);
    EXPECT_NEAR(corner[3], 255, 0);
}

TEST_F(PlayerTest, FeedsTheInputScriptFrameByFrame) {
    options_.script = InputScript::load(options_.project->file().parent_path() / "scripts/lit.txt");
    options_.frames = 3;
    auto [middle, corner] = play();
    EXPECT_NEAR(middle[0], 51, 2); // the light went off on frame 3: ambient only
}

TEST_F(PlayerTest, ABrokenSceneIsReportedNotThrown) {
    options_.sceneIndex = 7;
    std::ostringstream err;
    EXPECT_EQ(playInWindow(options_, err), 2);
    EXPECT_NE(err.str().find("build index 7"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(shot_));
}

} // namespace
} // namespace lr
