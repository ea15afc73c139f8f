/*
 * Sorts cubes by squared distance from the eye to each box's nearest point; the keys are worked
 * out once before the sort, so its comparisons only read floats.
 */
#include "platform/render/draw_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lr {

float nearestDistanceSquared(const DrawMesh& cube, Vector3 eye) {
    // The eye in the cube's own axes; turning keeps distances.
    const Vector3 p = cube.rotation.normalized().inverse() * (eye - cube.position);
    // Per axis, how far the eye lies beyond the half extent, or 0 within it: with scale.x 4 and
    // p.x 5 the gap is 3. The absolute scale keeps a mirrored cube's extent positive.
    const Vector3 out{std::max(std::abs(p.x) - 0.5f * std::abs(cube.scale.x), 0.0f),
                      std::max(std::abs(p.y) - 0.5f * std::abs(cube.scale.y), 0.0f),
                      std::max(std::abs(p.z) - 0.5f * std::abs(cube.scale.z), 0.0f)};
    return dot(out, out);
}

void sortNearestFirst(std::vector<const DrawMesh*>& cubes, Vector3 eye) {
    std::vector<std::pair<float, const DrawMesh*>> keyed;
    keyed.reserve(cubes.size());
    for (const DrawMesh* c : cubes)
        keyed.emplace_back(nearestDistanceSquared(*c, eye), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        cubes[i] = keyed[i].second;
}

} // namespace lr
