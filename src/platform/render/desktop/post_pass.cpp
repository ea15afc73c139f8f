#include "platform/render/desktop/post_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/scene_shading.h"

namespace lr {
namespace {

// A blur step is one texel of a glow picture up to this many rows tall, and proportionally more
// texels of a taller one.
constexpr float kGlowTexelsPerStep = 180.0f;
// The square pass's taps, three each way, lie this many blur steps apart: its kernel then
// spreads as far (the same standard deviation) as five taps a step apart in each of two passes.
constexpr float kSquareStep = 1.3f;

// One triangle that covers the screen; uv runs 0..1 over the visible part.
const char* kFullScreen = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A blur of the glow picture, RADIUS taps each way (fixed, so a software renderer unrolls the
// loop): along uStep, or where SQUARE is 1 over the square of taps uStep apart in both
// directions, in one pass where two would each wait for the last. Where PICK is 1 it reads the
// scene itself and keeps of each tap only the part brighter than the threshold, so picking the
// bright parts costs no pass of its own.
const char* kBlur = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;        // from one tap to the next
uniform float uWeights[8]; // centre first
#if PICK
uniform float uThreshold;
#endif
out vec4 fragColor;
vec3 tap(vec2 uv) {
    vec3 c = texture(uImage, uv).rgb;
#if PICK
    c = glowPart(c, uThreshold);
#endif
    return c;
}
void main() {
#if SQUARE
    vec3 sum = vec3(0.0);
    for (int j = -RADIUS; j <= RADIUS; ++j)
        for (int i = -RADIUS; i <= RADIUS; ++i)
            sum += tap(vUv + uStep * vec2(i, j)) * (uWeights[abs(i)] * uWeights[abs(j)]);
#else
    vec3 sum = tap(vUv) * uWeights[0];
    for (int i = 1; i <= RADIUS; ++i) {
        vec2 o = uStep * float(i);
        sum += (tap(vUv + o) + tap(vUv - o)) * uWeights[i];
    }
#endif
    fragColor = vec4(sum, 1.0);
}
)";

// The scene with its glow added back.
const char* kGlow = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uBloom;
out vec4 fragColor;
void main() {
#if EXACT
    vec3 scene = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 scene = texture(uScene, vUv).rgb;
#endif
    fragColor = vec4(scene + texture(uGlow, vUv).rgb * uBloom, 1.0);
}
)";

// The glitch, with the glow where GLOW is 1. Each row's shift and the row of the scene it
// shows are looked up (glitch_rows.h); a pixel only reads the scene where they take it.
// Where EXACT is 1 the scene is the output's size and a displaced pixel takes the scene's
// pixel it lands on, which a software renderer reads far faster than a filtered one.
const char* kGlitch = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform highp sampler2D uRows; // one texel a row: the shift, and the v shown
#if GLOW
uniform sampler2D uGlow;
uniform float uBloom;
#endif
uniform float uSplit; // how far red and blue are pulled apart
out vec4 fragColor;
vec3 sampleAt(vec2 uv) {
#if EXACT
    ivec2 size = textureSize(uScene, 0);
    vec3 c = texelFetch(uScene, min(ivec2(uv * vec2(size)), size - 1), 0).rgb;
#else
    vec3 c = texture(uScene, uv).rgb;
#endif
#if GLOW && SPLIT_GLOW
    c += texture(uGlow, uv).rgb * uBloom;
#endif
    return c;
}
void main() {
    vec2 row = texelFetch(uRows, ivec2(0, int(gl_FragCoord.y)), 0).xy;
    vec2 uv = vec2(fract(vUv.x + row.x), row.y);
    vec3 c = sampleAt(uv);
    if (uSplit > 0.0) {
        c.r = sampleAt(vec2(fract(uv.x + uSplit), uv.y)).r;
        c.b = sampleAt(vec2(fract(uv.x - uSplit), uv.y)).b;
    }
#if GLOW && !SPLIT_GLOW
    c += texture(uGlow, uv).rgb * uBloom;
#endif
    fragColor = vec4(c, 1.0);
}
)";

// What a composite shows; each set of switches is a variant of its own.
struct Composite {
    bool glitch, glow, exact, splitGlow;
    int index() const { return (glitch ? 8 : 0) + (glow ? 4 : 0) + (exact ? 2 : 0) + (splitGlow ? 1 : 0); }
    std::string name() const {
        return std::string(glitch ? (glow ? "glitch with glow" : "glitch") : "glow") +
               (exact ? ", same size" : "") + (splitGlow ? ", glow split" : "");
    }
    std::string source(const char* body) const {
        const auto flag = [](bool on) { return on ? "1\n" : "0\n"; };
        return std::string("#version 300 es\n#define GLOW ") + flag(glow) + "#define EXACT " + flag(exact) +
               "#define SPLIT_GLOW " + flag(splitGlow) + body;
    }
};

std::string blurSource(bool pick, bool square, int radius) {
    return "#version 300 es\n#define PICK " + std::to_string(pick ? 1 : 0) + "\n#define SQUARE " +
           std::to_string(square ? 1 : 0) + "\n#define RADIUS " + std::to_string(radius) + "\n" +
           (pick ? kGlowPartSource : "") + kBlur;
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

PostPass::PostPass() { glGenVertexArrays(1, &vao_); }

PostPass::~PostPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &rows_);
}

GlProgram& PostPass::blur(bool pick, bool square, int radius) {
    std::unique_ptr<GlProgram>& p = blurs_[radius * 4 + (pick ? 2 : 0) + (square ? 1 : 0)];
    if (!p) {
        const std::string source = blurSource(pick, square, radius);
        const std::string name =
            std::string(pick ? "bloom pick and blur" : "bloom blur") + (square ? " (square)" : "");
        p = std::make_unique<GlProgram>(name.c_str(), kFullScreen, source.c_str());
    }
    return *p;
}

GlProgram& PostPass::composite(bool glitch, bool glow, bool exact, bool splitGlow) {
    const Composite c{glitch, glow, exact, glitch && glow && splitGlow};
    std::unique_ptr<GlProgram>& p = composites_[c.index()];
    if (!p) {
        const std::string name = c.name();
        p = std::make_unique<GlProgram>(name.c_str(), kFullScreen,
                                        c.source(glitch ? kGlitch : kGlow).c_str());
    }
    return *p;
}

// Into glowA_: across into glowB_ and then down, or in one square pass. From a scene with a
// bright picture the first blur reads that (and the glow keeps its share, kBrightScale, to the
// composite); from any other it picks the bright parts from the scene on the way.
float PostPass::bloom(const RenderTarget& scene, const PostEffects& e, const RenderQuality& q,
                      GLenum colorFormat, RenderCounts& counts) {
    const bool fromBright = scene.brightTexture() != 0;
    const GLenum format = fromBright ? GL_RGBA8 : colorFormat;
    const int w = std::max(1, scene.width() / std::max(1, q.bloomDivisor));
    const int h = std::max(1, scene.height() / std::max(1, q.bloomDivisor));
    glowA_.ensure(w, h, format, 0, false);
    const int radius = std::clamp(q.bloomTaps / 2, 0, 7);
    const std::vector<float> weights = gaussian(q.bloomTaps);
    // The glow reaches the same share of the picture at any size; the quality's taps only
    // decide how smoothly it fades.
    const float spread = std::max(1.0f, static_cast<float>(h) / kGlowTexelsPerStep);
    const auto pass = [&](bool pick, bool square, const RenderTarget& into, GLuint from, float dx, float dy) {
        GlProgram& p = blur(pick, square, radius);
        into.bind();
        p.use();
        bindTexture(GL_TEXTURE0, from);
        glUniform1i(p.uniform("uImage"), 0);
        glUniform1fv(p.uniform("uWeights"), 8, weights.data());
        glUniform2f(p.uniform("uStep"), dx, dy);
        if (pick) glUniform1f(p.uniform("uThreshold"), e.bloomThreshold);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        counts.fullScreen(w, h);
    };
    const GLuint source = fromBright ? scene.brightTexture() : scene.texture();
    if (q.glowInOnePass) {
        // As far between taps as the two passes' kernel spreads.
        const float step = spread * kSquareStep;
        pass(!fromBright, true, glowA_, source, step / w, step / h);
    } else {
        glowB_.ensure(w, h, format, 0, false);
        pass(!fromBright, false, glowB_, source, spread / w, 0);
        pass(false, false, glowA_, glowB_.texture(), 0, spread / h);
    }
    return fromBright ? 1.0f / kBrightScale : 1.0f;
}

void PostPass::draw(const RenderTarget& scene, const PostEffects& e, const RenderQuality& q,
                    GLenum colorFormat, int width, int height, RenderCounts& counts) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    const float glowGain = e.bloom ? bloom(scene, e, q, colorFormat, counts) : 0.0f;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const bool exact = scene.width() == width && scene.height() == height;
    GlProgram& p = composite(e.glitch, e.bloom, exact, q.glitchSplitsGlow);
    p.use();
    bindTexture(GL_TEXTURE0, scene.texture());
    glUniform1i(p.uniform("uScene"), 0);
    if (e.bloom) {
        bindTexture(GL_TEXTURE1, glowA_.texture());
        glUniform1i(p.uniform("uGlow"), 1);
        glUniform1f(p.uniform("uBloom"), std::max(0.0f, e.bloomIntensity) * glowGain);
    }
    if (e.glitch) glitch(p, e, height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.fullScreen(width, height);
    bindTexture(GL_TEXTURE1, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

void PostPass::glitch(GlProgram& p, const PostEffects& e, int height) {
    GlitchFrame& f = glitchRows_;
    glitchFrame(e.time, e.intensity, e.flipIntensity, e.colorIntensity, height, f);
    glActiveTexture(GL_TEXTURE2);
    if (!rows_) glGenTextures(1, &rows_);
    glBindTexture(GL_TEXTURE_2D, rows_);
    if (rowsHeight_ != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32F, 1, height, 0, GL_RG, GL_FLOAT, f.rows.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        rowsHeight_ = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, height, GL_RG, GL_FLOAT, f.rows.data());
    }
    glUniform1i(p.uniform("uRows"), 2);
    glUniform1f(p.uniform("uSplit"), f.split);
}

} // namespace lr
