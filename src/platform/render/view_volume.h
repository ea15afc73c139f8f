#pragma once
// What the camera can see: its frustum (perspective or orthographic) and, where the fog hides
// everything past some distance against a background of the fog's own colour, that distance too.
// The draw list leaves out every cube that lies wholly outside it.
#include "platform/render/draw_list.h"

namespace lr {

class ViewVolume {
  public:
    // The fog's far end: where a surface keeps less than half an 8-bit step of its own colour.
    static constexpr float kFogOpaqueDepth = 2.497f; // sqrt(ln 510), in units of 1 / density

    // `aspect` is the picture's width / height.
    ViewVolume(const DrawCamera& camera, float aspect, const DrawFog& fog);

    // Whether any part of the sphere at `center` with `radius` may show.
    bool sees(Vector3 center, float radius) const;

  private:
    Vector3 eye_, forward_, right_, up_;
    float nearClip_, farClip_;
    bool orthographic_;
    float halfWidth_, halfHeight_; // orthographic: world units; perspective: tangents of the half angles
    float fogEnd_ = -1;            // none below 0
};

} // namespace lr
