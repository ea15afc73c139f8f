#pragma once
// An offscreen framebuffer. Single-sampled targets keep their colour in a texture that later
// passes sample; multisampled ones keep renderbuffers and are resolved into a single-sampled one.
#include <GLES3/gl3.h>

namespace lr {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates only when the size, colour format, sample count, depth or bright picture need
    // change. A single-sampled target may keep a second, 8-bit colour picture beside the first
    // (`bright`: the glow's bright parts, which the scene writes as its second output).
    // Throws RenderError when the driver cannot make such a framebuffer.
    void ensure(int width, int height, GLenum colorFormat, int samples, bool depth, bool bright = false);
    void bind() const; // as the draw framebuffer, with a viewport covering it
    void resolveInto(const RenderTarget& target) const;
    // Copies the colour over the whole of framebuffer `target`, `width` x `height`, filtered
    // linearly where the sizes differ.
    void stretchInto(GLuint target, int width, int height) const;

    GLuint texture() const { return texture_; }
    GLuint brightTexture() const { return brightTexture_; } // 0 without a bright picture
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void release();

    GLuint framebuffer_ = 0, texture_ = 0, brightTexture_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    GLenum format_ = 0;
    bool depth_ = false, bright_ = false;
};

} // namespace lr
