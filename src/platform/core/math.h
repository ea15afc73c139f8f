/*
 * Small value types for vectors, rotations and colours, with the arithmetic on them. Operations
 * return new values, apart from the compound assignments of Vector3, which write back through the
 * plain operators. The short functions are defined in place, while the longer rotation and
 * stepping maths is only declared here. Interpolation clamps its factor first, so a factor outside
 * 0 to 1 stops at an end and does not extrapolate.
 */
#pragma once
// Vectors, rotations and colours as the game uses them. Euler angles are in degrees,
// applied roll (z), then pitch (x), then yaw (y); forward is +z and yaw 90 faces +x.
#include <cmath>

namespace lr {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of each component: two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // At a length of 1e-6 or less the result is the zero vector instead of a division by almost
    // nothing. Callers can test for that, as lookRotation does.
    Vector3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vector3{};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
inline constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments matters: cross(up, forward) is right, (0, 1, 0) x (0, 0, 1) = (1, 0, 0),
// and swapping them flips the sign.
inline constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
inline constexpr Vector3 scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A rotation with w as the scalar part; the default value is no rotation. In a * b, b is applied
// first. q and -q stand for the same rotation yet compare unequal with ==.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {}; }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    static Quaternion euler(Vector3 degrees);
    static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
    // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

    Vector3 eulerAngles() const; // each in [0, 360)
    Quaternion normalized() const;
    // This is the conjugate, which undoes the rotation exactly only at unit length; normalise
    // first when the length may have drifted.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
};
float dot(const Quaternion& a, const Quaternion& b);

// Components are stored as given, with no clamping to 0..1; alpha is 1 unless another value is
// passed.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// NaN fails both comparisons and comes back as NaN.
inline constexpr float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Linear interpolation with the factor clamped to 0..1.
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Computed as a + (b - a) * t, so even at t = 1 rounding can leave the result a hair off b.
inline constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline constexpr Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Normalised linear interpolation of rotations along the shorter arc.
Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation of directions: angle and length are interpolated separately.
Vector3 slerp(Vector3 a, Vector3 b, float t);
// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
// Goes along the straight line between the points. Once within maxDelta the result is target
// itself, so repeated calls arrive instead of stepping back and forth across it.
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);

} // namespace lr
