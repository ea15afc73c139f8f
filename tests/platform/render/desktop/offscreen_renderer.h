#pragma once
// A small hidden window on SDL's offscreen driver (EGL on Mesa's llvmpipe when there is no
// display) with the renderer, shared by a test suite: draws a scene and reads its pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/desktop/window.h"
#include "platform/core/time.h"
#include "platform/render/desktop/renderer.h"
#include "platform/render/frame_builder.h"
#include "platform/runtime/application.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace lr::test {

struct Rgb {
    int r, g, b;
};

class OffscreenRenderer : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160, kHeight = 120;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = kWidth, o.height = kHeight, o.hidden = true, o.vSyncCount = 0;
        window_ = std::make_unique<Window>(o);
        renderer_ = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override { ProcessState::reset(1); }

    // Draws the scene and keeps the picture; quality 2 draws at full size with no
    // anti-aliasing, so a pixel inside a face is that face's colour alone.
    void draw(const Scene& scene, int quality = 2) {
        QualitySettings::SetQualityLevel(quality);
        renderer_->draw(buildDrawList(scene, kWidth, kHeight, QualitySettings::GetQualityLevel()), kWidth,
                        kHeight);
        picture_ = renderer_->readPixels(kWidth, kHeight);
    }
    std::unique_ptr<Scene> load(const std::string& yaml) { return loadSceneText(yaml); }

    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {picture_.rgba[i], picture_.rgba[i + 1], picture_.rgba[i + 2]};
    }
    static Rgb expected(float r, float g, float b) {
        const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return {byte(r), byte(g), byte(b)};
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    Picture picture_;
};

inline void expectNear(Rgb got, Rgb want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

} // namespace lr::test
