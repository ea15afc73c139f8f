#pragma once
// Draws a DrawList into the current GL context's default framebuffer: the 3D scene at the
// quality level's resolution scale and anti-aliasing, the image effects, then the UI on top.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/render/desktop/post_pass.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/desktop/render_target.h"
#include "platform/render/desktop/scene_pass.h"
#include "platform/render/desktop/ui_pass.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_quality.h"
#include "platform/render/resolution_hold.h"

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
    // Lowers the 3D picture's resolution when frames come slower than a display refreshing
    // `displayHz` times a second, and raises it again with room (resolution_hold.h); 0 stops.
    void holdFrameRate(double displayHz) { displayHz_ = displayHz; }
    // What the last draw() sent to the GL.
    const RenderCounts& counts() const { return counts_; }

  private:
    // The effects of `asked` that the quality level draws and that change the picture.
    static PostEffects liveEffects(const PostEffects& asked, const RenderQuality& quality);
    // Draws the scene `w` x `h` into resolved_: multisampled in half floats and resolved, or in
    // 8-bit colour with the glow's bright parts beside it when there is a glow.
    void drawOffscreen(const DrawList& list, int w, int h, int samples, const PostEffects& effects,
                       float aspect);
    // Draws the scene `w` x `h` into multisampled_.
    void drawMultisampled(const DrawList& list, int w, int h, GLenum format, int samples, float aspect);
    // Draws the scene multisampled in the window's 8-bit colour format at its size and resolves
    // it into the window; false where the driver refuses that (then nothing shows yet).
    bool drawResolvedIntoWindow(const DrawList& list, int samples, float aspect, int width, int height);
    // The share of the window the 3D picture is drawn at this frame.
    float sceneScale(const RenderQuality& quality);

    GLenum hdrFormat_;
    GLenum windowFormat_; // the window's colour format, for a picture resolved into it
    enum class Resolve { Untried, Works, Fails };
    Resolve windowResolve_ = Resolve::Untried;
    int maxSamples_ = 0;
    ScenePass scene_;
    PostPass post_;
    UiPass ui_;
    RenderTarget multisampled_, resolved_;
    RenderCounts counts_;
    double displayHz_ = 0;
    ResolutionHold hold_;
    std::chrono::steady_clock::time_point lastDraw_;
};

} // namespace lr
