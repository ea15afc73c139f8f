#pragma once
// Draws the 3D part of a frame into the bound framebuffer: the camera's background, then the
// opaque cubes, then the see-through ones farthest first, lit and fogged.
#include <memory>

#include "platform/render/desktop/cube_mesh.h"
#include "platform/render/desktop/gl_program.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/draw_list.h"

namespace lr {

class ScenePass {
  public:
    ScenePass();
    // `aspect` is the picture's width / height.
    void draw(const DrawList& list, float aspect, RenderCounts& counts);

  private:
    void setLights(const DrawList& list);

    GlProgram program_;
    CubeMesh cube_;
};

} // namespace lr
