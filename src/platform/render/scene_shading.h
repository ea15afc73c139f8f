#pragma once
// Which scene shader a frame needs. The ambient light, the directional lights and the emission
// are the same over a whole face of a cube, so every variant works them out once a vertex; what
// changes across a face, and so costs once a pixel, is only the point lights and the fog. A
// frame's variant shades exactly the point lights it has and the fog only when the fog shows, so
// a level with one sun and no fog pays one pass over its pixels and nothing more.
#include <string>

#include "platform/render/draw_list.h"

namespace lr {

inline constexpr int kMaxSceneLights = 4; // of a frame's lights, the first four shine

struct SceneShading {
    int pointLights = 0; // 0 .. kMaxSceneLights, shaded per pixel
    bool fog = false;
    // The glow's bright parts written beside the colour, into a second 8-bit picture
    // (kBrightScale of them): the glow of an 8-bit scene, whose colour stops at 1, is read there.
    bool bright = false;

    bool operator==(const SceneShading&) const = default;
    // A dense number for the variant, 0 .. kSceneShadingVariants - 1.
    int index() const { return (pointLights * 2 + (fog ? 1 : 0)) * 2 + (bright ? 1 : 0); }
};

inline constexpr int kSceneShadingVariants = (kMaxSceneLights + 1) * 2 * 2;

// The share of the bright parts an 8-bit bright picture holds: lit colours reach about 3 and
// the glow's threshold goes down to about 1, so a quarter keeps every bright part under 1.
inline constexpr float kBrightScale = 0.25f;

// What of a colour glows, in GLSL for the shaders that pick it (the scene's pass writing its
// bright picture, the glow's blur reading a scene in half floats): the part of it past the
// threshold on its brightest channel.
inline constexpr const char* kGlowPartSource = R"(
highp vec3 glowPart(highp vec3 c, highp float threshold) {
    highp float brightness = max(c.r, max(c.g, c.b));
    return c * (max(brightness - threshold, 0.0) / max(brightness, 1e-4));
}
)";

// The variant that shows `list` as the full shader would (without the bright picture, which
// the renderer asks for when it draws the glow from an 8-bit scene).
SceneShading sceneShadingFor(const DrawList& list);

// The preprocessor lines that select `shading`, to put after a shader's #version line.
std::string sceneShadingDefines(const SceneShading& shading);

} // namespace lr
