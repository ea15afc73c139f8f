#pragma once
// Oriented boxes in world space: overlap (separating axes) and ray entry.
#include <optional>

#include "platform/core/math.h"

namespace lr {

struct Aabb {
    Vector3 lo, hi;
    bool overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z &&
               hi.z >= o.lo.z;
    }
    Aabb expanded(float by) const { return {lo - Vector3{by, by, by}, hi + Vector3{by, by, by}}; }
};

struct Obb {
    Vector3 center;
    Vector3 axis[3]; // unit axes: right, up, forward of the box
    Vector3 half;    // half extents along the axes

    static Obb of(Vector3 size, Vector3 localCenter, Vector3 position, const Quaternion& rotation,
                  Vector3 scale);
    Aabb bounds() const;
};

// True when the boxes overlap by more than `slop` along every separating axis, so boxes that
// only share a face do not count.
bool overlaps(const Obb& a, const Obb& b, float slop = 1e-4f);

struct RayEntry {
    float distance;
    Vector3 normal;
};
// Where a ray from outside the box enters it, within `maxDistance`. A ray that starts inside
// does not hit the box.
std::optional<RayEntry> rayEntry(const Obb& box, Vector3 origin, Vector3 unitDirection, float maxDistance);

} // namespace lr
