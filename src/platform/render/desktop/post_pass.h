#pragma once
// The image effects, from the scene's picture to the window: a bloom (pixels brighter than the
// threshold glow, blurred at a fraction of the size) and a glitch (displaced blocks, a rolling
// picture and split colour channels), composited in one pass onto the bound framebuffer.
#include "platform/render/desktop/gl_program.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/desktop/render_target.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_quality.h"

namespace lr {

class PostPass {
  public:
    PostPass();
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    // Draws `scene` over the whole of the framebuffer bound as the draw framebuffer, whose size
    // is `width` x `height`, with the effects `effects` has on, at least one of the two (the
    // renderer has already turned off what the quality level leaves out; a picture with neither
    // is copied, not drawn through here). Each frame takes the cheapest composite that shows
    // them: the scene with its glow, or the glitch.
    void draw(const RenderTarget& scene, const PostEffects& effects, const RenderQuality& quality,
              GLenum colorFormat, int width, int height, RenderCounts& counts);

  private:
    void bloom(const RenderTarget& scene, const PostEffects& effects, const RenderQuality& quality,
               GLenum colorFormat, RenderCounts& counts);
    void glitch(const PostEffects& effects);

    GlProgram bright_, blur_, glow_, glitch_, glowingGlitch_;
    GLuint vao_ = 0;
    RenderTarget glowA_, glowB_;
};

} // namespace lr
