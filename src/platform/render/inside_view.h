#pragma once
// Whether the camera may see a cube from inside. A closed cube seen from outside hides its back
// faces behind its front ones, so the renderer skips them (half of the triangles it would fill);
// a cube the camera's near plane cuts into, or one turned inside out by a negative scale, shows
// its back faces and is drawn whole.
#include "platform/render/draw_list.h"

namespace lr {

class InsideView {
  public:
    // `aspect` is the picture's width / height.
    InsideView(const DrawCamera& camera, float aspect);

    bool mayShowInside(const DrawMesh& cube) const;

  private:
    Vector3 eye_;
    float reach_; // how far from the eye the near plane's corners lie
};

} // namespace lr
