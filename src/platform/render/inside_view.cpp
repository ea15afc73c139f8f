/*
 * Works out once how far the near plane's corners reach from the eye, then tests each cube grown
 * by that distance on every side.
 */
#include "platform/render/inside_view.h"

#include <cmath>

namespace lr {

InsideView::InsideView(const DrawCamera& camera, float aspect) : eye_(camera.position) {
    const float halfHeight = camera.orthographic
                                 ? camera.orthoSize
                                 : camera.nearClip * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    const float halfWidth = halfHeight * aspect;
    reach_ = std::sqrt(camera.nearClip * camera.nearClip + halfHeight * halfHeight + halfWidth * halfWidth);
}

bool InsideView::mayShowInside(const DrawMesh& cube) const {
    const Vector3 s = cube.scale;
    // A negative product means one or three mirrored axes, which turn the faces inside out; two
    // mirrored axes amount to a half turn and go on to the test below.
    if (s.x * s.y * s.z < 0) return true;
    // The eye in the cube's own axes, against the cube grown by the near plane's reach.
    const Vector3 p = cube.rotation.normalized().inverse() * (eye_ - cube.position);
    return std::abs(p.x) <= 0.5f * std::abs(s.x) + reach_ && std::abs(p.y) <= 0.5f * std::abs(s.y) + reach_ &&
           std::abs(p.z) <= 0.5f * std::abs(s.z) + reach_;
}

} // namespace lr
