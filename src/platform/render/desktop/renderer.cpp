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

} // namespace

// Lit colours past 1 feed the bloom, so the scene is drawn in half floats where the driver can.
Renderer::Renderer() : colorFormat_(hasExtension("GL_EXT_color_buffer_float") ? GL_RGBA16F : GL_RGBA8) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

void Renderer::draw(const DrawList& list, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const RenderQuality quality = renderQualityFor(list.qualityLevel);
    const int w = std::max(1, static_cast<int>(std::lround(width * quality.renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * quality.renderScale)));
    const int samples = std::min(quality.msaaSamples, maxSamples_);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);

    resolved_.ensure(w, h, colorFormat_, 0, samples == 0);
    if (samples > 0) {
        multisampled_.ensure(w, h, colorFormat_, samples, true);
        multisampled_.bind();
        scene_.draw(list, aspect);
        multisampled_.resolveInto(resolved_);
    } else {
        resolved_.bind();
        scene_.draw(list, aspect);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    post_.draw(resolved_, list.post, quality, colorFormat_, width, height);
    ui_.draw(list.ui, width, height);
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
