// The static hash under boxes from odd scene values: far away, endless or NaN extents. Each is
// still found by the queries that overlap it, and none spoils the cells of the others.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/static_index.h"

namespace lr {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

Aabb around(Vector3 c, float half) { return {c - Vector3{half, half, half}, c + Vector3{half, half, half}}; }

TEST(StaticIndex, FarEndlessAndNaNBoxesAreFoundOnlyWhereTheyOverlap) {
    StaticIndex index;
    const float nan = std::nanf("");
    index.insert(1, around({0, 0, 0}, 1));
    index.insert(2, around({1e30f, -1e30f, 1e30f}, 1));
    index.insert(3, {{-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}});
    index.insert(4, {{-inf, 0, 0}, {inf, 0.5f, 0.5f}});
    index.insert(5, {{nan, nan, nan}, {nan, nan, nan}});
    index.insert(6, around({3e9f, 3e9f, 3e9f}, 1));

    struct Case {
        Aabb query;
        std::vector<std::uint32_t> found;
    } cases[] = {
        {around({0, 0, 0}, 0.25f), {1, 3, 4}},
        {around({1e30f, -1e30f, 1e30f}, 0.5f), {2, 3}},
        {around({-5e29f, 0.25f, 0.25f}, 0.1f), {3, 4}},
        {around({3e9f, 3e9f, 3e9f}, 0.5f), {3, 6}},
        {around({3e9f, 3e9f, -3e9f}, 0.5f), {3}},
        {{{nan, 0, 0}, {nan, 1, 1}}, {}},
    };
    std::vector<std::uint32_t> out;
    for (const Case& c : cases) {
        index.query(c.query, out);
        EXPECT_EQ(out, c.found) << "query at " << c.query.lo.x << ", " << c.query.lo.y << ", " << c.query.lo.z;
    }

    for (std::uint32_t id = 2; id <= 6; ++id) index.remove(id);
    index.query(around({0, 0, 0}, 0.25f), out);
    EXPECT_EQ(out, std::vector<std::uint32_t>{1});
    EXPECT_EQ(index.size(), 1u);
}

}  // namespace
}  // namespace lr
