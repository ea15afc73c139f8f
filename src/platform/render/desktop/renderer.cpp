#include "platform/render/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/render_quality.h"

namespace lr {
namespace {

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

// The 8-bit colour format of the window's own framebuffer, which a multisampled picture
// resolved straight into it must share: without an alpha channel (a 24-bit X visual) the
// driver refuses an RGBA picture.
GLenum windowColorFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint red = 0, alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alpha);
    return red == 8 && alpha == 0 ? GL_RGB8 : GL_RGBA8;
}

} // namespace

// A multisampled scene under a glow is drawn in half floats where the driver can, so that its
// edges between lit colours past 1 average before they are clamped; every other scene in 8-bit
// colour.
Renderer::Renderer()
    : hdrFormat_(hasExtension("GL_EXT_color_buffer_float") ? GL_RGBA16F : GL_RGBA8),
      windowFormat_(windowColorFormat()) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

PostEffects Renderer::liveEffects(const PostEffects& asked, const RenderQuality& quality) {
    PostEffects e = asked;
    e.bloom = e.bloom && quality.bloom;
    // A glitch at no strength leaves the picture untouched.
    e.glitch = e.glitch && quality.glitch && (e.intensity > 0 || e.flipIntensity > 0 || e.colorIntensity > 0);
    return e;
}

float Renderer::sceneScale(const RenderQuality& quality) {
    const auto now = std::chrono::steady_clock::now();
    const double since =
        lastDraw_.time_since_epoch().count() ? std::chrono::duration<double>(now - lastDraw_).count() : 0;
    lastDraw_ = now;
    if (displayHz_ <= 0) return quality.renderScale;
    hold_.frame(since, 1.0 / displayHz_, quality.minRenderScale, quality.renderScale);
    return hold_.scale();
}

void Renderer::drawOffscreen(const DrawList& list, int w, int h, int samples, const PostEffects& effects,
                             float aspect) {
    if (samples > 0) {
        // Under a glow, multisampled edges between lit colours past 1 average before they are
        // clamped, as the glow sees them; without one, the window shows clamped colours, and
        // their average is the edge it shows (at half the bytes a sample).
        const GLenum format = effects.bloom ? hdrFormat_ : GL_RGBA8;
        drawMultisampled(list, w, h, format, samples, aspect);
        resolved_.ensure(w, h, format, 0, false);
        multisampled_.resolveInto(resolved_);
        return;
    }
    // In 8-bit colour, with the glow's bright parts written beside it by the scene's own pass
    // where there is a glow: half floats cost a software renderer far more to write and read
    // (and a 10-bit picture holding a share of each colour, tried, more still).
    resolved_.ensure(w, h, GL_RGBA8, 0, true, effects.bloom);
    resolved_.bind();
    scene_.draw(list, aspect, counts_, effects.bloom ? std::optional(effects.bloomThreshold) : std::nullopt);
}

void Renderer::drawMultisampled(const DrawList& list, int w, int h, GLenum format, int samples,
                                float aspect) {
    multisampled_.ensure(w, h, format, samples, true);
    multisampled_.bind();
    scene_.draw(list, aspect, counts_);
}

bool Renderer::drawResolvedIntoWindow(const DrawList& list, int samples, float aspect, int width,
                                      int height) {
    drawMultisampled(list, width, height, windowFormat_, samples, aspect);
    // A driver may still refuse to resolve into the window (a window of another depth than
    // 8 bits a colour): the first try tells, and a refusal sends every later frame the long way.
    if (windowResolve_ == Resolve::Untried)
        while (glGetError() != GL_NO_ERROR) {
        }
    multisampled_.stretchInto(0, width, height);
    if (windowResolve_ == Resolve::Untried)
        windowResolve_ = glGetError() == GL_NO_ERROR ? Resolve::Works : Resolve::Fails;
    return windowResolve_ == Resolve::Works;
}

void Renderer::draw(const DrawList& list, int width, int height) {
    counts_ = {};
    if (width <= 0 || height <= 0) return;
    const RenderQuality quality = renderQualityFor(list.qualityLevel);
    const PostEffects effects = liveEffects(list.post, quality);
    // With no cube on screen the picture is the background's one colour: no edge to smooth,
    // and nothing a smaller picture would save.
    const bool blank = list.meshes.empty();
    const float held = sceneScale(quality); // the hold sees every frame's time
    const float scale = blank ? 1.0f : held;
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    const int samples = blank ? 0 : std::min(quality.msaaSamples, maxSamples_);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const bool post = effects.bloom || effects.glitch;

    if (!post && samples == 0 && w == width && h == height) {
        // Nothing to do to the picture afterwards: the scene goes straight to the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        scene_.draw(list, aspect, counts_);
    } else if (!post && samples > 0 && w == width && h == height && windowResolve_ != Resolve::Fails &&
               drawResolvedIntoWindow(list, samples, aspect, width, height)) {
        // Resolved straight into the window: one copy of the picture fewer.
    } else {
        drawOffscreen(list, w, h, samples, effects, aspect);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (post)
            post_.draw(resolved_, effects, quality, hdrFormat_, width, height, counts_);
        else
            resolved_.stretchInto(0, width, height);
    }
    ui_.draw(list.ui, width, height, counts_);
}

Picture Renderer::readPixels(int width, int height) const {
    Picture p;
    p.width = width, p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(p.rgba.begin() + static_cast<long>(y * row),
                         p.rgba.begin() + static_cast<long>((y + 1) * row),
                         p.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    return p;
}

} // namespace lr
