#include "platform/render/desktop/scene_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera_matrices.h"

namespace lr {
namespace {

constexpr int kMaxLights = 4;

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[4];  // xyz: direction (w 0) or position (w 1)
uniform vec4 uLightColor[4];   // rgb: colour x intensity, a: range
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;     // 0: no fog
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight;
        float fade = 1.0;
        if (uLightVector[i].w > 0.5) {
            vec3 d = uLightVector[i].xyz - vWorld;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            fade = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
            fade *= fade;
        } else {
            toLight = -normalize(uLightVector[i].xyz);
        }
        light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * fade;
    }
    vec3 color = vColor.rgb * light + vColor.rgb * vEmission;
    float d = uFogDensity * distance(vWorld, uCameraPosition);
    float keep = exp(-d * d);
    fragColor = vec4(mix(uFogColor, color, keep), vColor.a);
}
)";

float distanceSquared(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return dot(d, d);
}

} // namespace

ScenePass::ScenePass() : program_("scene", kVertex, kFragment) {}

void ScenePass::setLights(const DrawList& list) {
    const int count = std::min<int>(kMaxLights, static_cast<int>(list.lights.size()));
    float vectors[kMaxLights * 4] = {};
    float colors[kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const DrawLight& l = list.lights[static_cast<size_t>(i)];
        const Vector3 v = l.point ? l.position : l.direction;
        vectors[i * 4 + 0] = v.x, vectors[i * 4 + 1] = v.y, vectors[i * 4 + 2] = v.z;
        vectors[i * 4 + 3] = l.point ? 1.0f : 0.0f;
        colors[i * 4 + 0] = l.color.r * l.intensity, colors[i * 4 + 1] = l.color.g * l.intensity;
        colors[i * 4 + 2] = l.color.b * l.intensity, colors[i * 4 + 3] = l.range;
    }
    glUniform1i(program_.uniform("uLightCount"), count);
    glUniform4fv(program_.uniform("uLightVector"), kMaxLights, vectors);
    glUniform4fv(program_.uniform("uLightColor"), kMaxLights, colors);
}

void ScenePass::draw(const DrawList& list, float aspect, RenderCounts& counts) {
    const Color& bg = list.camera.background;
    // The picture is opaque whatever the background's alpha: only its colour shows.
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    program_.use();
    const glm::mat4 viewProjection = projectionMatrix(list.camera, aspect) * viewMatrix(list.camera);
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(program_.uniform("uAmbient"), list.ambient.r, list.ambient.g, list.ambient.b);
    setLights(list);
    const Vector3& eye = list.camera.position;
    glUniform3f(program_.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(program_.uniform("uFogColor"), list.fog.color.r, list.fog.color.g, list.fog.color.b);
    glUniform1f(program_.uniform("uFogDensity"), list.fog.enabled ? std::max(0.0f, list.fog.density) : 0.0f);

    std::vector<const DrawMesh*> opaque, blended;
    for (const DrawMesh& m : list.meshes)
        (m.color.a < 1 ? blended : opaque).push_back(&m);
    std::stable_sort(blended.begin(), blended.end(), [&](const DrawMesh* a, const DrawMesh* b) {
        return distanceSquared(a->position, eye) > distanceSquared(b->position, eye);
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    cube_.draw(opaque, counts);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        cube_.draw(blended, counts);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_DEPTH_TEST);
}

} // namespace lr
