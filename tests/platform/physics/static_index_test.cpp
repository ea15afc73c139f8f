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
        {around({0, 0, 0}, 0.25f), {1, 3, 4}},          {around({1e30f, -1e30f, 1e30f}, 0.5f), {2, 3}},
        {around({-5e29f, 0.25f, 0.25f}, 0.1f), {3, 4}}, {around({3e9f, 3e9f, 3e9f}, 0.5f), {3, 6}},
        {around({3e9f, 3e9f, -3e9f}, 0.5f), {3}},       {{{nan, 0, 0}, {nan, 1, 1}}, {}},
    };
    std::vector<std::uint32_t> out;
    for (const Case& c : cases) {
        index.query(c.query, out);
        EXPECT_EQ(out, c.found) << "query at " << c.query.lo.x << ", " << c.query.lo.y << ", "
                                << c.query.lo.z;
    }

    for (std::uint32_t id = 2; id <= 6; ++id)
        index.remove(id);
    index.query(around({0, 0, 0}, 0.25f), out);
    EXPECT_EQ(out, std::vector<std::uint32_t>{1});
    EXPECT_EQ(index.size(), 1u);
}

// Query boxes of every size, from a few cells to far more cells than the grid walks one by one
// (a large moving platform) and more coarse cells than it walks too, over boxes on both sides of
// the origin: each query finds exactly what a scan of every box finds.
TEST(StaticIndex, QueriesOfAnySizeFindWhatAScanFinds) {
    StaticIndex index;
    std::vector<std::pair<std::uint32_t, Aabb>> boxes;
    std::uint32_t id = 1;
    for (int x = -300; x <= 300; x += 7)
        for (int z = -300; z <= 300; z += 11) {
            Aabb b =
                around({static_cast<float>(x), static_cast<float>((x * z) % 5), static_cast<float>(z)}, 0.5f);
            boxes.push_back({id, b});
            index.insert(id++, b);
        }
    for (std::uint32_t gone = 1; gone < id; gone += 3)
        index.remove(gone);
    std::erase_if(boxes, [](const auto& b) { return b.first % 3 == 1; });

    const Aabb queries[] = {
        around({0, 0, 0}, 3),                  // a few cells
        around({-37, 1, 52}, 60),              // far more than the cells walked one by one
        {{-250, -2, -30}, {180, 4, 20}},       // long and flat
        around({0, 0, 0}, 5000),               // more coarse cells than are walked
        {{-inf, -inf, -inf}, {inf, inf, inf}}, // endless
    };
    std::vector<std::uint32_t> out;
    // Twice: after a third of the boxes went, and after half the rest went too, so many cells
    // have emptied and left their maps.
    for (int round = 0; round < 2; ++round) {
        for (const Aabb& q : queries) {
            std::vector<std::uint32_t> expected;
            for (const auto& [bid, b] : boxes)
                if (b.overlaps(q)) expected.push_back(bid);
            index.query(q, out);
            EXPECT_EQ(out, expected) << "round " << round << ", query from " << q.lo.x << ", " << q.lo.z
                                     << " to " << q.hi.x << ", " << q.hi.z;
        }
        for (const auto& [bid, b] : boxes)
            if (bid % 2 == 0) index.remove(bid);
        std::erase_if(boxes, [](const auto& b) { return b.first % 2 == 0; });
    }
    EXPECT_EQ(index.size(), boxes.size());
}

} // namespace
} // namespace lr
