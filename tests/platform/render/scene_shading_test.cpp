// Which scene shader a frame is drawn with, and which cubes keep their back faces.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/frame_builder.h"
#include "platform/render/inside_view.h"
#include "platform/render/scene_shading.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

// Each light is named "@" and gets a name of its own here.
std::string named(std::string lights) {
    // The search goes on from the spot just filled in, which is fine because "L1" holds no "@".
    // Two lights, each named "@", become L1 and L2, in the order they stand in the text.
    int n = 0;
    for (size_t at = lights.find('@'); at != std::string::npos; at = lights.find('@', at))
        lights.replace(at, 1, "L" + std::to_string(++n));
    return lights;
}

// Goes the whole way from scene text to draw list to shading, so the cases also cover which lights
// and fog reach the draw list. `settings` must fit on one line, and `lights` must be whole list
// entries indented like the camera's.
SceneShading shadingOf(const std::string& settings, const std::string& lights) {
    ProcessState::reset(1);
    const auto scene = loadSceneText("name: shading\nsettings: " + settings +
                                     "\nobjects:\n"
                                     "  - {name: Camera, tag: MainCamera, components: [{type: Camera}]}\n" +
                                     named(lights));
    return sceneShadingFor(buildDrawList(*scene, 1280, 720, 2));
}

// `fields` follows "type: Light" directly, so it must start with a comma or be empty; empty leaves
// the light at its defaults.
std::string light(const std::string& fields) {
    return "  - {name: @, components: [{type: Light" + fields + "}]}\n";
}

TEST(SceneShading, AFrameShadesPerPixelOnlyThePointLightsAndTheFogItShows) {
    const std::string sun = light(""), point = light(", kind: Point, range: 5");
    const std::string off = light(", kind: Point, enabled: false");
    const std::string fog = "{fog: {enabled: true, density: 0.02}}";
    struct Case {
        const char* what;
        std::string settings, lights;
        SceneShading want;
    };
    for (const Case& c : {
             // The third member of `want` is left out and not compared, so nothing here checks the
             // bright variant. In the last case the first four lights are three points and the
             // sun, which gives 3 although five points are listed.
             Case{"no light at all: the default sun, no fog", "{}", "", {0, false}},
             Case{"one sun and fog", fog, sun, {0, true}},
             Case{"fog at no density", "{fog: {enabled: true, density: 0}}", sun, {0, false}},
             Case{"fog turned off", "{fog: {enabled: false, density: 0.5}}", sun, {0, false}},
             Case{"a switched-off point light costs nothing", "{}", sun + off, {0, false}},
             Case{"two point lights beside a sun", fog, sun + point + point, {2, true}},
             Case{"only the first four lights shine",
                  "{}",
                  point + point + point + sun + point + point,
                  {3, false}},
         }) {
        SCOPED_TRACE(c.what);
        const SceneShading got = shadingOf(c.settings, c.lights);
        EXPECT_EQ(got.pointLights, c.want.pointLights);
        EXPECT_EQ(got.fog, c.want.fog);
    }
}

// Walks each count from 0 to kMaxSceneLights, both ends included, with fog and bright off and on.
// Two settings that shared an index would find its `seen` entry already set.
TEST(SceneShading, EveryVariantHasItsOwnIndexAndDefines) {
    bool seen[kSceneShadingVariants] = {};
    for (int points = 0; points <= kMaxSceneLights; ++points)
        for (bool fog : {false, true})
            for (bool bright : {false, true}) {
                const SceneShading s{points, fog, bright};
                // The range is asserted, not just expected, because the index is used on `seen`
                // right after.
                ASSERT_GE(s.index(), 0);
                ASSERT_LT(s.index(), kSceneShadingVariants);
                EXPECT_FALSE(seen[s.index()]);
                seen[s.index()] = true;
            }
    // The text is compared whole, so the order of the defines, the six decimals and the last
    // newline all count.
    EXPECT_EQ(sceneShadingDefines({3, true, true}),
              "#define POINT_LIGHTS 3\n#define FOG 1\n#define BRIGHT 1\n#define BRIGHT_SCALE 0.250000\n");
}

TEST(InsideView, OnlyCubesTheNearPlaneMayCutIntoOrMirroredOnesKeepTheirBackFaces) {
    DrawCamera camera; // at the origin, 60 degrees tall, near plane at 0.3
    const InsideView view(camera, 16.0f / 9.0f);
    const auto cube = [](Vector3 position, Vector3 scale, Quaternion rotation = {}) {
        DrawMesh m;
        m.position = position, m.scale = scale, m.rotation = rotation;
        return m;
    };
    struct Case {
        const char* what;
        DrawMesh cube;
        bool inside;
    };
    // The near plane's corners lie about 0.46 from the camera: 0.3 ahead, 0.17 up and 0.31 across.
    // The wall's face is at 0.9 - 0.5 = 0.4, beyond the plane yet nearer than those corners, and
    // still counts as inside. The long cube reaches 3 from a centre 2.83 away, so its turn alone
    // decides. A negative scale on one axis swaps front and back faces.
    for (const Case& c : {
             Case{"ahead, well clear", cube({0, 0, 5}, {1, 1, 1}), false},
             Case{"around the camera", cube({0, 0, 0.2f}, {1, 1, 1}), true},
             Case{"a floor the camera stands over, clear of it", cube({0, -2, 0}, {50, 1, 50}), false},
             Case{"a wall just past the near plane", cube({0, 0, 0.9f}, {4, 4, 1}), true},
             Case{"a long thin cube turned to reach the camera",
                  cube({2, 0, 2}, {6, 0.2f, 0.2f}, Quaternion::euler(0, -45, 0)), true},
             Case{"the same cube turned away", cube({2, 0, 2}, {6, 0.2f, 0.2f}, Quaternion::euler(0, 45, 0)),
                  false},
             Case{"mirrored by a negative scale", cube({0, 0, 5}, {-1, 1, 1}), true},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(view.mayShowInside(c.cube), c.inside);
    }
}

} // namespace
} // namespace lr
