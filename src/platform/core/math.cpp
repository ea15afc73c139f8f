/*
 * Builds, combines and blends rotations held as quaternions, and turns or steps vectors. Angles
 * come in as degrees; euler multiplies three angleAxis results, and eulerAngles goes back to
 * degrees through rotation matrix terms. lookRotation builds a matrix first and reads the
 * quaternion from it. Rotating a vector assumes unit length, so lookRotation and lerp normalise
 * what they return, while a product is returned as computed.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace lr {

// The axis may have any length above about 1e-6. A quaternion holds half the angle: 90 degrees
// about y gives (0, 0.707, 0, 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(Vector3 d) {
    // yaw * pitch * roll: roll is applied first, yaw last.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Two cross products stand in for q * v * inverse(q), which holds only at unit length. For 90
// degrees about y, (0, 0, 1) + (1, 0, 0) + (0, 0, -1) turns forward into (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return identity();
    return {x / l, y / l, z / l, w / l};
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 is still -90 here and leaves as 270.
    if (r < 0) r += 360.0f;
    // Keep tiny float noise from turning 0 into 359.99999.
    if (r > 359.9995f || r < 0.0005f) r = 0;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix terms for yaw * pitch * roll.
    float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can carry the sine just past 1, where asin would give NaN.
    sinPitch = clampf(sinPitch, -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::fabs(sinPitch) > 0.99999f) {
        // Gimbal lock: fold roll into yaw.
        pitch = std::asin(sinPitch);
        // Looking along pitch 90, only yaw minus roll can be told: yaw 30 with roll 10 comes back
        // as about yaw 20, roll 0.
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // A zero forward stays zero when normalised and gives no direction to face.
    if (f.length() < 0.5f) return identity();
    Vector3 r = cross(up, f);
    if (r.length() < 1e-6f) r = cross(Vector3{0, 0, 1}, f); // looking straight up or down
    r = r.normalized();
    Vector3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // In each branch s is four times the component then set to 0.25 * s; choosing a large
    // component keeps the divisor away from zero. A half turn about y has trace -1 and takes the
    // m11 branch, with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation, so b is flipped when that makes the way shorter.
    float sign = dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return q.normalized();
}

Vector3 slerp(Vector3 a, Vector3 b, float t) {
    t = clamp01(t);
    float la = a.length(), lb = b.length();
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float d = clampf(dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d) * t;
    // The part of nb at right angles to na; normalised, it spans the turning plane with na. From
    // (2, 0, 0) to (0, 4, 0) at 0.5, theta is 45 degrees and the length 3, giving about (2.12,
    // 2.12, 0).
    Vector3 rel = nb - na * d;
    if (rel.length() < 1e-6f) {
        if (d > 0) return lerp(a, b, t);
        // Opposite directions: turn about any perpendicular axis.
        Vector3 axis = cross(na, Vector3{1, 0, 0});
        if (axis.length() < 1e-6f) axis = cross(na, Vector3{0, 1, 0});
        rel = axis.normalized();
    } else {
        rel = rel.normalized();
    }
    Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * (la + (lb - la) * t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float l = d.length();
    if (l <= maxDelta || l < 1e-9f) return target;
    return current + d / l * maxDelta;
}

} // namespace lr
