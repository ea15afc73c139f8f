#include <algorithm>
#include <cmath>
#include <string>

#include "offscreen_renderer.h"
#include "platform/render/post_effects.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
namespace {

// A 2 x 2 cube at the origin seen head-on from `distance` along -z, lit straight onto the face
// the camera sees, with no ambient light: that face shows the material's colour exactly.
std::string cubeScene(float distance, const std::string& fog = "{enabled: false}",
                      const std::string& extra = "") {
    return "name: pixels\n"
           "settings: {ambient: [0, 0, 0, 1], fog: " +
           fog +
           "}\n"
           "assets: {materials: {paint: {color: [0.8, 0.4, 0.2, 1]}}}\n"
           "objects:\n"
           "  - {name: Camera, tag: MainCamera, position: [0, 0, " +
           std::to_string(-distance) +
           "],\n"
           "     components: [{type: Camera, backgroundColor: [0.1, 0.2, 0.6, 1], fieldOfView: 40}" +
           extra +
           "]}\n"
           "  - {name: Sun, components: [{type: Light}]}\n"
           "  - {name: Cube, primitive: cube, material: paint, scale: [2, 2, 2]}\n";
}

using ScenePixels = OffscreenRenderer;

TEST_F(ScenePixels, CubeShowsItsLitMaterialColourOverTheBackground) {
    auto scene = load(cubeScene(6));
    draw(*scene);
    expectNear(at(kWidth / 2, kHeight / 2), expected(0.8f, 0.4f, 0.2f));
    expectNear(at(2, 2), expected(0.1f, 0.2f, 0.6f));
    expectNear(at(kWidth - 3, kHeight - 3), expected(0.1f, 0.2f, 0.6f));
}

TEST_F(ScenePixels, FogPullsSurfacesTowardsTheFogColourWithDistance) {
    struct Case {
        float density, cameraDistance;
    };
    // The face seen sits 1 unit in front of the cube's centre.
    for (const Case c : {Case{0.0f, 6}, Case{0.1f, 6}, Case{0.05f, 11}, Case{0.3f, 11}}) {
        SCOPED_TRACE("density " + std::to_string(c.density) + " at " + std::to_string(c.cameraDistance));
        auto scene =
            load(cubeScene(c.cameraDistance, "{enabled: true, density: " + std::to_string(c.density) +
                                                 ", color: [1, 1, 1, 1]}"));
        draw(*scene);
        const float d = c.density * (c.cameraDistance - 1);
        const float keep = std::exp(-d * d);
        const auto mixed = [&](float own) { return own * keep + 1.0f * (1 - keep); };
        expectNear(at(kWidth / 2, kHeight / 2), expected(mixed(0.8f), mixed(0.4f), mixed(0.2f)), 3);
        expectNear(at(2, 2), expected(0.1f, 0.2f, 0.6f)); // the background is not fogged
    }
}

TEST_F(ScenePixels, PointLightsFadeWithDistanceAndAddToTheSun) {
    // The face seen sits at z = -1; a white point light of range 10 two units in front of it.
    const auto scene = [](const std::string& lights) {
        return "name: point\n"
               "settings: {ambient: [0, 0, 0, 1], fog: {enabled: true, density: 0.05, color: [1, 1, 1, 1]}}\n"
               "assets: {materials: {paint: {color: [0.8, 0.4, 0.2, 1]}}}\n"
               "objects:\n"
               "  - {name: Camera, tag: MainCamera, position: [0, 0, -6],\n"
               "     components: [{type: Camera, backgroundColor: [0, 0, 0, 1], fieldOfView: 40}]}\n"
               "  - {name: Cube, primitive: cube, material: paint, scale: [2, 2, 2]}\n" +
               lights;
    };
    const std::string point = "  - {name: P, position: [0, 0, -3], components: [{type: Light, kind: Point, "
                              "range: 10}]}\n";
    const std::string sun = "  - {name: Sun, components: [{type: Light, intensity: 0.25}]}\n";
    const float fog = std::exp(-0.25f * 0.25f); // 5 units from the camera at density 0.05
    struct Case {
        const char* what;
        std::string lights;
        float light;
    };
    const std::string second = "  - {name: Q, position: [0, 0, -3], components: [{type: Light, kind: Point, "
                               "range: 10}]}\n";
    for (const Case& c :
         {Case{"the point light alone", point, 0.64f}, Case{"two of them", point + second, 1.28f},
          Case{"beside a quarter sun", point + sun, 0.89f}}) {
        SCOPED_TRACE(c.what);
        auto s = load(scene(c.lights));
        draw(*s);
        const auto seen = [&](float own) { return std::min(own * c.light, 1.0f) * fog + (1 - fog); };
        expectNear(at(kWidth / 2, kHeight / 2), expected(seen(0.8f), seen(0.4f), seen(0.2f)), 3);
    }
}

TEST_F(ScenePixels, NoCameraDrawsBlackWithTheUiStillOnTop) {
    auto scene = load("name: ui-only\n"
                      "objects:\n"
                      "  - {name: Cube, primitive: cube}\n"
                      "  - name: Canvas\n"
                      "    components: [{type: Canvas}]\n"
                      "    children:\n"
                      "      - {name: Box, components: [{type: Image, color: [0, 1, 0, 1], anchor: TopLeft, "
                      "size: [640, 360, 0]}]}\n");
    draw(*scene);
    expectNear(at(kWidth - 5, kHeight - 5), {0, 0, 0});
    expectNear(at(5, 5), {0, 255, 0});
}

// UI over a black background: 1280 x 720 reference units stretched over the 160 x 120 window.
std::string uiScene(const std::string& widgets) {
    return "name: ui\n"
           "objects:\n"
           "  - {name: Camera, components: [{type: Camera, backgroundColor: [0, 0, 0, 1]}]}\n"
           "  - name: Canvas\n"
           "    components: [{type: Canvas}]\n"
           "    children:\n" +
           widgets;
}

int brightPixels(const OffscreenRenderer& r, int x0, int y0, int x1, int y1,
                 Rgb (OffscreenRenderer::*at)(int, int) const) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = (r.*at)(x, y);
            n += p.r + p.g + p.b > 300;
        }
    return n;
}

class UiPixels : public OffscreenRenderer {
  protected:
    int brightIn(int x0, int y0, int x1, int y1) const {
        return brightPixels(*this, x0, y0, x1, y1, &UiPixels::at);
    }
};

TEST_F(UiPixels, LabelIsDrawnInsideItsRectangleOnly) {
    for (const char* text : {"Hello", "ภาษาไทย", "Tiếng Việt", "中文字"}) {
        SCOPED_TRACE(text);
        auto scene =
            load(uiScene("      - {name: Label, components: [{type: Text, text: \"" + std::string(text) +
                         "\", fontSize: 120, anchor: TopLeft, size: [1280, 360, 0]}]}\n"));
        draw(*scene);
        EXPECT_GT(brightIn(0, 0, kWidth, kHeight / 2), 20);
        EXPECT_EQ(brightIn(0, kHeight / 2, kWidth, kHeight), 0);
    }
    auto empty =
        load(uiScene("      - {name: Label, components: [{type: Text, text: \"\", anchor: Stretch}]}\n"));
    draw(*empty);
    EXPECT_EQ(brightIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(UiPixels, CanvasGroupAlphaFadesEverythingBelowIt) {
    auto scene = load(uiScene(
        "      - name: Group\n"
        "        components: [{type: CanvasGroup, alpha: 0.5}, {type: UIElement, anchor: Stretch}]\n"
        "        children:\n"
        "          - {name: Red, components: [{type: RawImage, color: [1, 0, 0, 1], anchor: Stretch}]}\n"));
    draw(*scene);
    expectNear(at(kWidth / 2, kHeight / 2), {128, 0, 0});
}

TEST_F(UiPixels, RawImageStretchesItsTextureTintedByItsColour) {
    auto scene = load(uiScene(
        "      - {name: Picture, components: [{type: RawImage, color: [1, 1, 1, 1], anchor: Stretch}]}\n"));
    auto texture = std::make_shared<Texture>();
    texture->width = 2, texture->height = 2;
    // Top row red, green; bottom row blue, white.
    texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    scene->find("/Canvas/Picture")->getComponent<RawImage>()->texture = texture;
    draw(*scene);
    expectNear(at(5, 5), {255, 0, 0});
    expectNear(at(kWidth - 5, 5), {0, 255, 0});
    expectNear(at(5, kHeight - 5), {0, 0, 255});
    scene->find("/Canvas/Picture")->getComponent<RawImage>()->color = {0.5f, 1, 1, 1};
    draw(*scene);
    expectNear(at(kWidth - 5, kHeight - 5), {128, 255, 255});
}

TEST_F(UiPixels, SliderFillsItsShareOfTheBar) {
    auto scene =
        load(uiScene("      - {name: Bar, components: [{type: Slider, value: 0.25, fillColor: [1, 1, 1, 1], "
                     "backgroundColor: [0, 0, 1, 1], anchor: Stretch}]}\n"));
    draw(*scene);
    expectNear(at(kWidth / 8, kHeight / 2), {255, 255, 255});
    expectNear(at(kWidth / 2, kHeight / 2), {0, 0, 255});
}

// A small white cube that glows (lit colour well past 1) in the middle of a dark frame.
std::string glowScene(const std::string& effects) {
    return "name: glow\n"
           "settings: {ambient: [1, 1, 1, 1]}\n"
           "assets: {materials: {hot: {color: [1, 1, 1, 1], emission: 2}}}\n"
           "objects:\n"
           "  - {name: Camera, tag: MainCamera, position: [0, 0, -10],\n"
           "     components: [{type: Camera, backgroundColor: [0, 0, 0, 1]}" +
           effects +
           "]}\n"
           "  - {name: Cube, primitive: cube, material: hot}\n";
}

TEST_F(ScenePixels, BloomGlowsAroundPixelsAboveItsThresholdOnly) {
    const int besideCube = kWidth / 2 + 8; // the cube's edge is 5 pixels from the centre
    auto plain = load(glowScene(""));
    auto low = load(glowScene(", {type: BloomEffect, threshold: 1}"));
    auto high = load(glowScene(", {type: BloomEffect, threshold: 10}"));
    for (const int quality : {2, 4}) {
        SCOPED_TRACE(quality);
        draw(*plain, quality);
        expectNear(at(kWidth / 2, kHeight / 2), {255, 255, 255});
        ASSERT_LT(at(besideCube, kHeight / 2).r, 3);
        draw(*low, quality);
        EXPECT_GT(at(besideCube, kHeight / 2).r, 10);
        draw(*high, quality);
        EXPECT_LT(at(besideCube, kHeight / 2).r, 3);
    }
}

// The glow is blurred at a quarter of the scene's size up to level 3 and half at 4 and 5: in
// one square pass at level 2 (whose scene writes the bright parts beside its colour), in two
// (picked and blurred across, then blurred down) above it, before the composite over the whole
// window: the pixels the full-screen passes shade.
TEST_F(ScenePixels, GlowPassesFollowTheQualityLevel) {
    auto scene = load(glowScene(", {type: BloomEffect, threshold: 1}"));
    struct Case {
        int quality, divisor, passes;
    };
    for (const Case c : {Case{2, 4, 1}, Case{3, 4, 2}, Case{4, 2, 2}, Case{5, 2, 2}}) {
        SCOPED_TRACE(c.quality);
        draw(*scene, c.quality);
        const long glow = static_cast<long>(kWidth / c.divisor) * (kHeight / c.divisor);
        EXPECT_EQ(renderer_->counts().pixels, c.passes * glow + static_cast<long>(kWidth) * kHeight);
    }
}

int differingPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

TEST_F(ScenePixels, GlitchStrengthsChangeThePictureAndZeroLeavesItAlone) {
    auto plain = load(cubeScene(6));
    draw(*plain);
    const Picture clean = picture_;

    auto glitched = load(cubeScene(6, "{enabled: false}", ", {type: GlitchEffect}"));
    struct Case {
        float blocks, flip, split;
        bool changes;
    };
    for (const Case c :
         {Case{0, 0, 0, false}, Case{1, 0, 0, true}, Case{0, 1, 0, true}, Case{0, 0, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.blocks) + " " + std::to_string(c.flip) + " " + std::to_string(c.split));
        GlitchEffect::intensity = c.blocks, GlitchEffect::flipIntensity = c.flip,
        GlitchEffect::colorIntensity = c.split;
        draw(*glitched);
        // The glitch moves whole pixels: at this size the lines' jitter is a pixel or none.
        if (c.changes)
            EXPECT_GT(differingPixels(clean, picture_), 30);
        else
            EXPECT_EQ(differingPixels(clean, picture_), 0);
    }
}

TEST_F(ScenePixels, LowestQualityDrawsTheSceneCoarser) {
    auto scene = load(cubeScene(6));
    draw(*scene, 2);
    const Picture medium = picture_;
    draw(*scene, 0);
    EXPECT_GT(differingPixels(medium, picture_), 0);
    expectNear(at(kWidth / 2, kHeight / 2), expected(0.8f, 0.4f, 0.2f));
}

// The tail, the floors and the walls are many copies of one cube: however many there are, the
// opaque ones go out in one instanced draw call and the see-through ones in one more.
TEST_F(ScenePixels, AThousandBlocksAreOneDrawCall) {
    DrawList list;
    list.qualityLevel = 2; // no effect and full size: the scene alone goes to the window
    list.camera.position = {0, 5, -30};
    for (int i = 0; i < 1000; ++i) {
        DrawMesh block;
        block.position = {static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)};
        block.color = {0.8f, static_cast<float>(i % 7) / 7, 0.2f, 1}; // materials of their own
        list.meshes.push_back(block);
    }
    renderer_->draw(list, kWidth, kHeight);
    EXPECT_EQ(renderer_->counts().drawCalls, 1);
    EXPECT_EQ(renderer_->counts().triangles, 12000);

    list.meshes[3].color.a = 0.5f;
    list.meshes[500].color.a = 0.5f;
    renderer_->draw(list, kWidth, kHeight);
    EXPECT_EQ(renderer_->counts().drawCalls, 2);
    EXPECT_EQ(renderer_->counts().triangles, 12000);
}

} // namespace
} // namespace lr::test
