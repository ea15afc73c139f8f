/*
 * Does the geometry of oriented boxes: builds one from a scaled, rotated and moved local box,
 * encloses it in an axis-aligned box, tests two for overlap and finds where a ray enters one.
 * Obb::of() makes the centre, axes and half extents that the rest work from. The tests take the
 * axes as perpendicular and of unit length, which holds when the rotation is a unit quaternion.
 */
#include "platform/physics/box_geometry.h"

#include <cmath>

namespace lr {

Obb Obb::of(Vector3 size, Vector3 localCenter, Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Obb b;
    b.center = position + rotation * scaled(localCenter, scale);
    b.axis[0] = rotation * Vector3::right();
    b.axis[1] = rotation * Vector3::up();
    b.axis[2] = rotation * Vector3::forward();
    Vector3 s = scaled(size, scale);
    // A negative scale mirrors the box, but half extents must not be negative.
    b.half = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return b;
}

Aabb Obb::bounds() const {
    Vector3 e;
    const float h[3] = {half.x, half.y, half.z};
    // Sums how far each half edge reaches along the world axes. Half extents of 1 turned 45
    // degrees about y reach 0.707 + 0.707 = 1.414 along x.
    for (int j = 0; j < 3; ++j) {
        e.x += std::fabs(axis[j].x) * h[j];
        e.y += std::fabs(axis[j].y) * h[j];
        e.z += std::fabs(axis[j].z) * h[j];
    }
    return {center - e, center + e};
}

// Separating axis test: the boxes overlap unless some axis parts them, trying three face axes of
// each box, then the nine edge cross products. With half extents of 1 and a slop of 0.01,
// face-aligned boxes 1.995 apart count as separate, since 1.995 > 1.99.
bool overlaps(const Obb& a, const Obb& b, float slop) {
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = dot(a.axis[i], b.axis[j]);
            // The small term keeps rounding from making the projected radii too short when edges
            // are almost parallel.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 d = b.center - a.center;
    const float t[3] = {dot(d, a.axis[0]), dot(d, a.axis[1]), dot(d, a.axis[2])};
    auto separated = [slop](float dist, float ra, float rb) { return std::fabs(dist) > ra + rb - slop; };

    for (int i = 0; i < 3; ++i)
        if (separated(t[i], ha[i], hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2]))
            return false;
    for (int j = 0; j < 3; ++j) {
        float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (separated(dist, ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j], hb[j]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            // Near-parallel edges give a degenerate axis; the face axes already decided those.
            Vector3 axis = cross(a.axis[i], b.axis[j]);
            if (dot(axis, axis) < 1e-6f) continue;
            if (separated(dist, ra, rb)) return false;
        }
    }
    return true;
}

// Clips the ray against the box's three slabs: it is inside from the latest entry to the earliest
// exit. For half extents of 1, a ray starting 5 before the centre along an axis enters at 4 and
// leaves at 6. Distances are in lengths of `dir`.
std::optional<RayEntry> rayEntry(const Obb& box, Vector3 origin, Vector3 dir, float maxDistance) {
    Vector3 rel = origin - box.center;
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = dot(rel, box.axis[i]);
        float v = dot(dir, box.axis[i]);
        // Parallel to this pair of faces, the ray misses unless it starts between them; dividing
        // by `v` would be meaningless.
        if (std::fabs(v) < 1e-9f) {
            if (o < -h[i] || o > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o) / v, t2 = (h[i] - o) / v;
        float sign = -1; // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return std::nullopt;
    }
    // A negative entry means the origin is inside the box or the box lies behind, and neither
    // counts as a hit. No axis is set when `dir` is zero.
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
    return RayEntry{tEnter, box.axis[enterAxis] * enterSign};
}

} // namespace lr
