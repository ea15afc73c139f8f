#include "platform/render/desktop/post_pass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lr {
namespace {

// A blur step is one texel of a glow picture up to this many rows tall, and proportionally more
// texels of a taller one.
constexpr float kGlowTexelsPerStep = 180.0f;

// One triangle that covers the screen; uv runs 0..1 over the visible part.
const char* kFullScreen = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kBright = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float over = max(brightness - uThreshold, 0.0);
    fragColor = vec4(c * (over / max(brightness, 1e-4)), 1.0);
}
)";

const char* kBlur = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;        // one texel along the blur's direction
uniform int uRadius;
uniform float uWeights[8]; // centre first
out vec4 fragColor;
void main() {
    vec3 sum = texture(uImage, vUv).rgb * uWeights[0];
    for (int i = 1; i < 8; ++i) {
        if (i > uRadius) break;
        vec2 o = uStep * float(i);
        sum += (texture(uImage, vUv + o).rgb + texture(uImage, vUv - o).rgb) * uWeights[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

// The scene with its glow added back.
const char* kGlow = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uBloom;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb + texture(uGlow, vUv).rgb * uBloom, 1.0); }
)";

// The glitch, with the glow where GLOW is 1. What changes only with the frame's tick (whether
// the picture rolls, by how much, how far the colours split) is worked out by the three vertices
// and reaches the pixels flat; a pixel works out only what depends on its row.
const char* kGlitchVertex = R"(
uniform float uFlip;
uniform float uSplit;
uniform float uTime;
out vec2 vUv;
flat out float vTick;
flat out float vRoll;  // how far the picture rolls this tick, 0 for not at all
flat out float vSplit; // how far red and blue are pulled apart
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    float tick = floor(uTime * 12.0);
    vTick = tick;
    vRoll = hash(vec2(tick, 7.0)) < uFlip * 0.25 ? hash(vec2(tick, 3.0)) * uFlip * 0.5 : 0.0;
    vSplit = 0.015 * uSplit * (0.5 + hash(vec2(tick, 11.0)));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kGlitchFragment = R"(
precision highp float;
in vec2 vUv;
flat in float vTick;
flat in float vRoll;
flat in float vSplit;
uniform sampler2D uScene;
#if GLOW
uniform sampler2D uGlow;
uniform float uBloom;
#endif
uniform float uBlocks; // glitch strengths
uniform float uFlip;
uniform float uSplit;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
vec3 sampleAt(vec2 uv) {
#if GLOW
    return texture(uScene, uv).rgb + texture(uGlow, uv).rgb * uBloom;
#else
    return texture(uScene, uv).rgb;
#endif
}
void main() {
    vec2 uv = vUv;
    float tick = vTick;
    // Blocks of rows slide sideways.
    float row = floor(uv.y * 24.0);
    if (hash(vec2(row, tick)) < uBlocks * 0.4)
        uv.x += (hash(vec2(tick, row)) - 0.5) * 0.15 * uBlocks;
    // The picture rolls vertically now and then and its lines jitter.
    if (vRoll > 0.0)
        uv.y = fract(uv.y + vRoll);
    uv.x += (hash(vec2(floor(uv.y * 240.0), tick)) - 0.5) * 0.01 * uFlip;
    uv = fract(uv);
    // Red and blue pulled apart.
    vec2 split = vec2(vSplit, 0.0);
    vec3 c = sampleAt(uv);
    if (uSplit > 0.0) {
        c.r = sampleAt(fract(uv + split)).r;
        c.b = sampleAt(fract(uv - split)).b;
    }
    fragColor = vec4(c, 1.0);
}
)";

std::string glitchSource(bool glow, const char* body) {
    return std::string("#version 300 es\n#define GLOW ") + (glow ? "1" : "0") + "\n" + body;
}

// Gaussian weights for a kernel of `taps` (odd), centre first.
std::vector<float> gaussian(int taps) {
    const int radius = taps / 2;
    const float sigma = std::max(1.0f, radius / 2.0f);
    std::vector<float> w(8, 0.0f);
    float sum = 0;
    for (int i = 0; i <= radius && i < 8; ++i) {
        w[static_cast<size_t>(i)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += i == 0 ? w[0] : 2 * w[static_cast<size_t>(i)];
    }
    for (float& x : w)
        x /= sum;
    return w;
}

void bindTexture(GLenum unit, GLuint texture) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

} // namespace

PostPass::PostPass()
    : bright_("bloom threshold", kFullScreen, kBright), blur_("bloom blur", kFullScreen, kBlur),
      glow_("glow", kFullScreen, kGlow), glitch_("glitch", glitchSource(false, kGlitchVertex).c_str(),
                                                 glitchSource(false, kGlitchFragment).c_str()),
      glowingGlitch_("glitch with glow", glitchSource(true, kGlitchVertex).c_str(),
                     glitchSource(true, kGlitchFragment).c_str()) {
    glGenVertexArrays(1, &vao_);
}

PostPass::~PostPass() { glDeleteVertexArrays(1, &vao_); }

void PostPass::bloom(const RenderTarget& scene, const PostEffects& e, const RenderQuality& q,
                     GLenum colorFormat, RenderCounts& counts) {
    const int w = std::max(1, scene.width() / std::max(1, q.bloomDivisor));
    const int h = std::max(1, scene.height() / std::max(1, q.bloomDivisor));
    glowA_.ensure(w, h, colorFormat, 0, false);
    glowB_.ensure(w, h, colorFormat, 0, false);

    glowA_.bind();
    bright_.use();
    bindTexture(GL_TEXTURE0, scene.texture());
    glUniform1i(bright_.uniform("uScene"), 0);
    glUniform1f(bright_.uniform("uThreshold"), e.bloomThreshold);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.fullScreen(w, h);

    const std::vector<float> weights = gaussian(q.bloomTaps);
    blur_.use();
    glUniform1i(blur_.uniform("uImage"), 0);
    glUniform1i(blur_.uniform("uRadius"), std::min(7, q.bloomTaps / 2));
    glUniform1fv(blur_.uniform("uWeights"), 8, weights.data());
    // The glow reaches the same share of the picture at any size; the quality's taps only
    // decide how smoothly it fades.
    const float spread = std::max(1.0f, static_cast<float>(h) / kGlowTexelsPerStep);
    glowB_.bind();
    bindTexture(GL_TEXTURE0, glowA_.texture());
    glUniform2f(blur_.uniform("uStep"), spread / w, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.fullScreen(w, h);
    glowA_.bind();
    bindTexture(GL_TEXTURE0, glowB_.texture());
    glUniform2f(blur_.uniform("uStep"), 0, spread / h);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.fullScreen(w, h);
}

void PostPass::draw(const RenderTarget& scene, const PostEffects& e, const RenderQuality& q,
                    GLenum colorFormat, int width, int height, RenderCounts& counts) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    if (e.bloom) bloom(scene, e, q, colorFormat, counts);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    bindTexture(GL_TEXTURE0, scene.texture());
    if (e.glitch) {
        glitch(e);
    } else {
        glow_.use();
        bindTexture(GL_TEXTURE1, glowA_.texture());
        glUniform1i(glow_.uniform("uScene"), 0);
        glUniform1i(glow_.uniform("uGlow"), 1);
        glUniform1f(glow_.uniform("uBloom"), std::max(0.0f, e.bloomIntensity));
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.fullScreen(width, height);
    bindTexture(GL_TEXTURE1, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

void PostPass::glitch(const PostEffects& e) {
    GlProgram& p = e.bloom ? glowingGlitch_ : glitch_;
    p.use();
    glUniform1i(p.uniform("uScene"), 0);
    if (e.bloom) {
        bindTexture(GL_TEXTURE1, glowA_.texture());
        glUniform1i(p.uniform("uGlow"), 1);
        glUniform1f(p.uniform("uBloom"), std::max(0.0f, e.bloomIntensity));
    }
    const auto strength = [](float s) { return std::clamp(s, 0.0f, 1.0f); };
    glUniform1f(p.uniform("uBlocks"), strength(e.intensity));
    glUniform1f(p.uniform("uFlip"), strength(e.flipIntensity));
    glUniform1f(p.uniform("uSplit"), strength(e.colorIntensity));
    glUniform1f(p.uniform("uTime"), e.time);
}

} // namespace lr
