#pragma once
// The image effects, from the scene's picture to the window: a bloom (pixels brighter than the
// threshold glow, blurred at a fraction of the size) and a glitch (displaced blocks, a rolling
// picture and split colour channels), composited in one pass onto the bound framebuffer.
#include <map>
#include <memory>

#include "platform/render/desktop/gl_program.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/desktop/render_target.h"
#include "platform/render/draw_list.h"
#include "platform/render/glitch_rows.h"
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
    // them: the scene with its glow, or the glitch. The glow is picked from the scene's bright
    // picture where it has one (an 8-bit scene), else from the scene itself.
    void draw(const RenderTarget& scene, const PostEffects& effects, const RenderQuality& quality,
              GLenum colorFormat, int width, int height, RenderCounts& counts);

  private:
    // Returns what the glow picture is multiplied by to be the glow.
    float bloom(const RenderTarget& scene, const PostEffects& effects, const RenderQuality& quality,
                GLenum colorFormat, RenderCounts& counts);
    // Sets the glitch's uniforms and its rows for an output `height` rows tall.
    void glitch(GlProgram& program, const PostEffects& effects, int height);
    GlProgram& blur(bool pick, bool square, int radius);
    // The pass onto the window: the glitch (with or without the glow, which it may pull apart
    // with the scene's colours) or the glow alone, from a scene of the output's size (`exact`)
    // or stretched to it; made when first drawn.
    GlProgram& composite(bool glitch, bool glow, bool exact, bool splitGlow);

    // The glow's blurs by (radius, whether they pick the bright parts, whether square), made
    // when first drawn.
    std::map<int, std::unique_ptr<GlProgram>> blurs_;
    std::map<int, std::unique_ptr<GlProgram>> composites_;
    GLuint vao_ = 0;
    GLuint rows_ = 0; // the glitch's rows (glitch_rows.h), one texel each
    GlitchFrame glitchRows_;
    int rowsHeight_ = 0;
    RenderTarget glowA_, glowB_;
};

} // namespace lr
