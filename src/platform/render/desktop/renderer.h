#pragma once
// Draws a DrawList into the current GL context's default framebuffer: the 3D scene at the
// quality level's resolution scale and anti-aliasing, the image effects, then the UI on top.
#include <memory>
#include <vector>

#include "platform/render/desktop/post_pass.h"
#include "platform/render/desktop/render_target.h"
#include "platform/render/desktop/scene_pass.h"
#include "platform/render/desktop/ui_pass.h"
#include "platform/render/draw_list.h"

namespace lr {

// RGBA pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

class Renderer {
  public:
    // Needs a current OpenGL ES 3.0 context; throws RenderError when a shader or the fonts fail.
    Renderer();

    // Draws the frame for a window whose drawable is `width` x `height` pixels.
    void draw(const DrawList& list, int width, int height);
    // What the default framebuffer holds now (call before the frame is presented).
    Picture readPixels(int width, int height) const;

  private:
    GLenum colorFormat_;
    int maxSamples_ = 0;
    ScenePass scene_;
    PostPass post_;
    UiPass ui_;
    RenderTarget multisampled_, resolved_;
};

} // namespace lr
