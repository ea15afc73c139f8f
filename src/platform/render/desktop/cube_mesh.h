#pragma once
// The unit cube (-0.5..0.5 on each axis) in GL buffers, with an instance buffer: each instance
// carries its model matrix, colour and emission, so a frame's cubes take one draw call per pass.
#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/desktop/render_counts.h"
#include "platform/render/draw_list.h"

namespace lr {

// Attribute locations the scene shader declares.
inline constexpr GLuint kAttrPosition = 0, kAttrNormal = 1, kAttrModel = 2, kAttrColor = 6, kAttrEmission = 7;

class CubeMesh {
  public:
    CubeMesh();
    ~CubeMesh();
    CubeMesh(const CubeMesh&) = delete;
    CubeMesh& operator=(const CubeMesh&) = delete;

    // Draws one cube for each of `meshes`, in order.
    void draw(const std::vector<const DrawMesh*>& meshes, RenderCounts& counts);

  private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    std::vector<float> instanceData_;
};

} // namespace lr
