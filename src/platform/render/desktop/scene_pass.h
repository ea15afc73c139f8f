#pragma once
// Draws the 3D part of a frame into the bound framebuffer: the camera's background, then the
// opaque cubes (without the back faces of those seen from outside, inside_view.h), then the
// see-through ones farthest first, lit and fogged. The shader is compiled
// for what the frame shows (scene_shading.h), each variant the first time a frame needs it.
#include <array>
#include <memory>
#include <optional>

#include "platform/render/desktop/cube_mesh.h"
#include "platform/render/desktop/gl_program.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/draw_list.h"
#include "platform/render/scene_shading.h"

namespace lr {

class ScenePass {
  public:
    ScenePass();
    // `aspect` is the picture's width / height. With `brightThreshold`, the bound framebuffer's
    // second colour picture gets the glow's bright parts (scene_shading.h's kBrightScale of them).
    void draw(const DrawList& list, float aspect, RenderCounts& counts,
              std::optional<float> brightThreshold = std::nullopt);

  private:
    GlProgram& program(const SceneShading& shading);
    void setUniforms(GlProgram& program, const DrawList& list, const SceneShading& shading, float aspect);

    std::array<std::unique_ptr<GlProgram>, kSceneShadingVariants> programs_;
    CubeMesh cube_;
};

} // namespace lr
