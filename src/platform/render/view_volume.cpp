#include "platform/render/view_volume.h"

#include <algorithm>
#include <cmath>

namespace lr {
namespace {

bool sameColour(Color a, Color b) {
    constexpr float step = 0.5f / 255.0f;
    return std::abs(a.r - b.r) <= step && std::abs(a.g - b.g) <= step && std::abs(a.b - b.b) <= step;
}

} // namespace

ViewVolume::ViewVolume(const DrawCamera& camera, float aspect, const DrawFog& fog)
    : eye_(camera.position), nearClip_(camera.nearClip), farClip_(camera.farClip),
      orthographic_(camera.orthographic) {
    const Quaternion q = camera.rotation.normalized();
    forward_ = q * Vector3::forward(), right_ = q * Vector3::right(), up_ = q * Vector3::up();
    if (aspect <= 0) aspect = 1;
    if (orthographic_) {
        halfHeight_ = camera.orthoSize;
    } else {
        const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
        halfHeight_ = std::tan(fov * 3.14159265f / 360.0f);
    }
    halfWidth_ = halfHeight_ * aspect;
    // Past its far end fog leaves only its own colour, which hides a surface only where the
    // background behind it is that colour too (the background is not fogged).
    if (fog.enabled && fog.density > 0 && sameColour(fog.color, camera.background))
        fogEnd_ = kFogOpaqueDepth / fog.density;
}

bool ViewVolume::sees(Vector3 center, float radius) const {
    const Vector3 d = center - eye_;
    const float z = dot(d, forward_), x = dot(d, right_), y = dot(d, up_);
    if (z < nearClip_ - radius || z > farClip_ + radius) return false;
    if (fogEnd_ >= 0 && d.length() - radius > fogEnd_) return false;
    if (orthographic_) return std::abs(x) <= halfWidth_ + radius && std::abs(y) <= halfHeight_ + radius;
    // Each side plane passes through the eye; the sphere is out when its centre lies more than
    // its radius beyond one.
    const auto outside = [&](float across, float half) {
        return (std::abs(across) - z * half) / std::sqrt(1 + half * half) > radius;
    };
    return !outside(x, halfWidth_) && !outside(y, halfHeight_);
}

} // namespace lr
