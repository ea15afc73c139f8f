/*
 * Allocates a framebuffer with its attachments, binds it for drawing and copies its colour to
 * other framebuffers. The sample count decides the storage: textures at 0, renderbuffers above it.
 * A changed request in ensure() deletes every GL object and makes new ones, so names read earlier
 * from texture() or framebuffer() go stale. The binding and copying methods use whatever the last
 * successful ensure() left.
 */
#include "platform/render/desktop/render_target.h"

#include <string>

#include "platform/render/desktop/render_error.h"

namespace lr {

namespace {

// Storage from glTexStorage2D has a fixed size and format, so another size needs another texture.
// Clamping keeps filtered reads at one border from mixing in the opposite one.
GLuint sampledTexture(GLenum format, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

void RenderTarget::ensure(int width, int height, GLenum colorFormat, int samples, bool depth, bool bright) {
    // Dropped before the comparison, so a multisampled request that asks for it still matches the
    // stored false and does not reallocate on each call.
    bright = bright && samples == 0;
    // A match leaves the GL bindings alone, while a rebuild leaves the new framebuffer bound;
    // callers must bind() either way.
    if (framebuffer_ && width == width_ && height == height_ && colorFormat == format_ &&
        samples == samples_ && depth == depth_ && bright == bright_)
        return;
    release();
    width_ = width, height_ = height, format_ = colorFormat, samples_ = samples, depth_ = depth;
    bright_ = bright;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        texture_ = sampledTexture(colorFormat, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (bright) {
            brightTexture_ = sampledTexture(GL_RGBA8, width, height);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, brightTexture_, 0);
            // A new framebuffer object writes only its first attachment; this setting belongs to
            // the object, so once is enough.
            const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
            glDrawBuffers(2, both);
        }
    }
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // With 0 samples this makes ordinary single-sampled storage, so one call serves both kinds
        // and depth matches the colour's sample count.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Zeroes framebuffer_, so the next ensure() tries again even for the same request.
        release();
        throw RenderError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                          " framebuffer with " + std::to_string(samples) + " samples (status " +
                          std::to_string(status) + ")");
    }
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// GL ES resolves samples only between equal rectangles and matching colour formats, so `target`
// must have been ensured with this size and format.
void RenderTarget::resolveInto(const RenderTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, target.width_, target.height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void RenderTarget::stretchInto(GLuint target, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    const bool same = width == width_ && height == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Binds both the read and draw points, so later passes draw onto `target`.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
}

// GL ignores the name 0, so unused attachments need no test. The context must still be current,
// also when the destructor calls this.
void RenderTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteTextures(1, &brightTexture_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = texture_ = brightTexture_ = colorBuffer_ = depthBuffer_ = 0;
}

} // namespace lr
