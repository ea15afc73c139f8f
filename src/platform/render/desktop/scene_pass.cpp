/*
 * Clears the bound framebuffer to the camera's background and draws the list's cubes over it, lit
 * and fogged. For each draw, the list's lights and fog select a shader variant, which is built on
 * first use and then given fresh uniforms. Opaque cubes go first and write depth; see-through ones
 * follow, blended from far to near. Given a threshold, the pass also fills a second colour
 * attachment with the bright parts, so the framebuffer must have one. The caller binds the
 * framebuffer and sets the viewport beforehand.
 */
#include "platform/render/desktop/scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/render/camera_matrices.h"
#include "platform/render/draw_order.h"
#include "platform/render/inside_view.h"

namespace lr {
namespace {

// Both stages read the variant's POINT_LIGHTS and FOG (scene_shading.h). What is the same over a
// face (the model's normal, the ambient and directional light, the emission) goes to the pixels
// flat, so a pixel only adds the point lights and the fog.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmission;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunToLight[4]; // unit vectors towards each directional light
uniform vec3 uSunColor[4];   // colour x intensity
flat out vec3 vLit;          // the surface's colour under the ambient and directional light, and its glow
flat out vec4 vColor;
#if POINT_LIGHTS > 0 || FOG
out vec3 vWorld;
#endif
#if POINT_LIGHTS > 0
flat out vec3 vNormal;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // A cube's model is a rotation times a scale: its inverse transpose is the model over the
    // scale squared.
    mat3 m = mat3(aModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uSunCount) break;
        light += uSunColor[i] * max(dot(n, uSunToLight[i]), 0.0);
    }
    vLit = aColor.rgb * light + aColor.rgb * aEmission;
    vColor = aColor;
#if POINT_LIGHTS > 0 || FOG
    vWorld = world.xyz;
#endif
#if POINT_LIGHTS > 0
    vNormal = n;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Adds the point lights to the flat colour, then the fog, and takes the bright part last, so a
// glow hidden by fog fades with its surface. A point light's strength falls with the square of the
// range left: at half its range it gives 0.5 * 0.5 = 0.25, and from the full range on nothing. The
// 1e-4 floors keep a zero range or distance from dividing by zero.
const char* kFragment = R"(
precision highp float;
flat in vec3 vLit;
flat in vec4 vColor;
#if POINT_LIGHTS > 0 || FOG
in vec3 vWorld;
#endif
#if POINT_LIGHTS > 0
flat in vec3 vNormal;
uniform vec4 uPointLight[POINT_LIGHTS]; // xyz: position, w: range
uniform vec3 uPointColor[POINT_LIGHTS]; // colour x intensity
#endif
#if FOG
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogFalloff; // density squared over ln 2: a surface keeps 2^-(falloff d^2)
#endif
out vec4 fragColor;
#if BRIGHT
uniform float uThreshold;
layout(location = 1) out vec4 brightColor;
#endif
void main() {
    vec3 color = vLit;
#if POINT_LIGHTS > 0
    vec3 light = vec3(0.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointLight[i].xyz - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / max(uPointLight[i].w, 1e-4), 0.0, 1.0);
        light += uPointColor[i] * max(dot(vNormal, d / max(dist, 1e-4)), 0.0) * (fade * fade);
    }
    color += vColor.rgb * light;
#endif
#if FOG
    vec3 v = vWorld - uCameraPosition;
    color = mix(uFogColor, color, exp2(-uFogFalloff * dot(v, v)));
#endif
    fragColor = vec4(color, vColor.a);
#if BRIGHT
    brightColor = vec4(glowPart(color, uThreshold) * BRIGHT_SCALE, vColor.a);
#endif
}
)";

// The part of `c` the glow picks (kGlowPartSource), as the scene shader writes it to the bright
// picture.
std::array<float, 4> brightPart(const Color& c, float threshold) {
    const float brightness = std::max({c.r, c.g, c.b});
    // Scaling all channels by one share keeps the hue. With threshold 1, colour (2, 1, 0) has
    // brightness 2 and share 0.5, giving (1, 0.5, 0) before kBrightScale. The floor keeps black
    // from dividing 0 by 0.
    const float share = std::max(brightness - threshold, 0.0f) / std::max(brightness, 1e-4f) * kBrightScale;
    return {c.r * share, c.g * share, c.b * share, 1};
}

float distanceSquared(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return dot(d, d);
}

// GLSL wants #version first, and the defines must precede the body, whose #if lines read them.
std::string variantSource(const SceneShading& shading, const char* body) {
    return "#version 300 es\n" + sceneShadingDefines(shading) + (shading.bright ? kGlowPartSource : "") +
           body;
}

} // namespace

// Builds the plain variant at once, so a shader the driver refuses is found at start; the others
// wait for a draw that needs them. The GL context must already be current.
ScenePass::ScenePass() { program({}); }

// The slot is filled only after construction succeeds, so a variant that throws is tried again at
// its next use. Anything that changes the shader source must also change index(), or two variants
// would share one program.
GlProgram& ScenePass::program(const SceneShading& shading) {
    std::unique_ptr<GlProgram>& p = programs_[static_cast<size_t>(shading.index())];
    if (!p) {
        const std::string name = "scene (" + std::to_string(shading.pointLights) + " point lights" +
                                 (shading.fog ? ", fog" : "") + (shading.bright ? ", bright parts)" : ")");
        p = std::make_unique<GlProgram>(name.c_str(), variantSource(shading, kVertex).c_str(),
                                        variantSource(shading, kFragment).c_str());
    }
    return *p;
}

// glUniform calls write to the program in use, so `p` must be made current first, as draw() does.
void ScenePass::setUniforms(GlProgram& p, const DrawList& list, const SceneShading& shading, float aspect) {
    const glm::mat4 viewProjection = projectionMatrix(list.camera, aspect) * viewMatrix(list.camera);
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(p.uniform("uAmbient"), list.ambient.r, list.ambient.g, list.ambient.b);

    // Lights are packed by kind, each with its own counter: a sun, a point light and a sun fill
    // sun slots 0 and 1 and point slot 0. The vertex shader declares four suns, so raising
    // kMaxSceneLights past that means growing its arrays and loop too.
    float sunToLight[kMaxSceneLights * 3] = {}, sunColor[kMaxSceneLights * 3] = {};
    float point[kMaxSceneLights * 4] = {}, pointColor[kMaxSceneLights * 3] = {};
    int suns = 0, points = 0;
    // Lights past the limit are dropped in list order, whatever their strength.
    const size_t shining = std::min<size_t>(list.lights.size(), kMaxSceneLights);
    for (size_t i = 0; i < shining; ++i) {
        const DrawLight& l = list.lights[i];
        const float color[3] = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity};
        if (l.point) {
            std::copy(color, color + 3, pointColor + points * 3);
            const float p4[4] = {l.position.x, l.position.y, l.position.z, l.range};
            std::copy(p4, p4 + 4, point + points * 4);
            ++points;
        } else {
            const Vector3 d = l.direction;
            // A light with no direction shines on nothing.
            const float length = std::sqrt(dot(d, d));
            // The negative sign turns the light's direction into one towards the light, and the
            // division makes it a unit vector: (0, -2, 0) gives -0.5 and so (0, 1, 0). A zero
            // vector makes the shader's dot product 0.
            const float over = length > 0 ? -1.0f / length : 0.0f;
            const float toLight[3] = {d.x * over, d.y * over, d.z * over};
            std::copy(toLight, toLight + 3, sunToLight + suns * 3);
            std::copy(color, color + 3, sunColor + suns * 3);
            ++suns;
        }
    }
    glUniform1i(p.uniform("uSunCount"), suns);
    glUniform3fv(p.uniform("uSunToLight"), kMaxSceneLights, sunToLight);
    glUniform3fv(p.uniform("uSunColor"), kMaxSceneLights, sunColor);
    // These uniforms exist only in variants with point lights. Slots the list did not fill stay
    // zero, a black light that adds nothing.
    if (shading.pointLights > 0) {
        glUniform4fv(p.uniform("uPointLight"), shading.pointLights, point);
        glUniform3fv(p.uniform("uPointColor"), shading.pointLights, pointColor);
    }
    if (shading.fog) {
        const Vector3& eye = list.camera.position;
        glUniform3f(p.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
        glUniform3f(p.uniform("uFogColor"), list.fog.color.r, list.fog.color.g, list.fog.color.b);
        // Dividing by ln 2 lets the shader use exp2 for e^-(density * d)^2. Density 0.1 gives
        // about 0.0144, so at distance 10 a surface keeps 2^-1.44, about 0.37 of its colour.
        const float density = list.fog.density;
        glUniform1f(p.uniform("uFogFalloff"), density * density / std::log(2.0f));
    }
}

// Leaves depth testing, blending and culling off and depth writes on, so a pass drawn next starts
// from that state.
void ScenePass::draw(const DrawList& list, float aspect, RenderCounts& counts,
                     std::optional<float> brightThreshold) {
    const Color& bg = list.camera.background;
    // The picture is opaque whatever the background's alpha: only its colour shows.
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepthf(1);
    // glClear honours the depth mask, so with writes off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The glClear above filled both attachments with the background colour, so the second must be
    // cleared again, afterwards, to the background's bright part.
    if (brightThreshold) {
        const std::array<float, 4> bright = brightPart(bg, *brightThreshold);
        glClearBufferfv(GL_COLOR, 1, bright.data());
    }
    // Leaves only after the clears, so an empty list still shows its background.
    if (list.meshes.empty()) return;

    SceneShading shading = sceneShadingFor(list);
    // Must be set before program(), which uses it to choose and build the variant.
    shading.bright = brightThreshold.has_value();
    GlProgram& p = program(shading);
    p.use();
    setUniforms(p, list, shading, aspect);
    if (brightThreshold) glUniform1f(p.uniform("uThreshold"), *brightThreshold);

    const Vector3& eye = list.camera.position;
    // Opaque cubes seen from outside are drawn without their back faces; a see-through cube
    // shows its back faces through its front ones.
    const InsideView inside(list.camera, aspect);
    std::vector<const DrawMesh*> closed, open, blended;
    // Transparency is tested first, so a see-through cube is blended even when the camera is
    // inside it.
    for (const DrawMesh& m : list.meshes)
        (m.color.a < 1 ? blended : inside.mayShowInside(m) ? open : closed).push_back(&m);
    // Near cubes first lets the depth test reject hidden pixels of the farther ones before they
    // are shaded.
    sortNearestFirst(closed, eye);
    sortNearestFirst(open, eye);
    // Blending needs what lies behind to be drawn already, so the farthest goes first: distance 5
    // (25 squared) before 3 (9). The stable sort keeps list order for equal distances, so such
    // cubes do not swap between frames.
    std::stable_sort(blended.begin(), blended.end(), [&](const DrawMesh* a, const DrawMesh* b) {
        return distanceSquared(a->position, eye) > distanceSquared(b->position, eye);
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The engine's left-handed axes turn the cube's faces clockwise on screen: its back faces
    // are GL's front ones.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    cube_.draw(closed, counts);
    glDisable(GL_CULL_FACE);
    cube_.draw(open, counts);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque picture stays opaque: a cube of alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75. The same
        // blending applies to the bright picture, so the cube also dims the glow behind it.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque cubes still hide these, but without writes a cube's
        // front faces cannot hide its own back faces.
        glDepthMask(GL_FALSE);
        cube_.draw(blended, counts);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_DEPTH_TEST);
}

} // namespace lr
