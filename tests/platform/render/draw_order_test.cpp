#include "platform/render/draw_order.h"

#include <gtest/gtest.h>

namespace lr {
namespace {

DrawMesh cube(Vector3 position, Vector3 scale, Quaternion rotation = {}) {
    DrawMesh m;
    m.position = position, m.scale = scale, m.rotation = rotation;
    return m;
}

TEST(DrawOrder, TheDistanceIsToTheCubesNearestPoint) {
    const Vector3 eye{0, 10, 0};
    EXPECT_FLOAT_EQ(nearestDistanceSquared(cube({0, 0, 0}, {2, 2, 2}), eye), 81.0f);  // its top face
    EXPECT_FLOAT_EQ(nearestDistanceSquared(cube({0, 10, 0}, {2, 2, 2}), eye), 0.0f);  // around the eye
    EXPECT_FLOAT_EQ(nearestDistanceSquared(cube({3, 10, 4}, {0, 0, 0}), eye), 25.0f); // a point
    // Turned a quarter about y, a long thin cube reaches along z (to 2 units from the eye).
    const DrawMesh beam = cube({0, 10, 10}, {16, 1, 1}, Quaternion::euler(0, 90, 0));
    EXPECT_NEAR(nearestDistanceSquared(beam, eye), 2.0f * 2.0f, 1e-3f);
    // A negative scale reaches as far as a positive one.
    EXPECT_FLOAT_EQ(nearestDistanceSquared(cube({0, 0, 0}, {-2, -2, -2}), eye), 81.0f);
}

TEST(DrawOrder, AWideSeaUnderTheRoadComesAfterTheRoadsNearTiles) {
    const Vector3 eye{-9, 12, -9};
    const DrawMesh sea = cube({400, -6, 400}, {1400, 1, 1400});
    const DrawMesh nearTile = cube({0, -0.5f, 5}, {5, 1, 10});
    const DrawMesh farTile = cube({0, -0.5f, 200}, {5, 1, 10});
    const DrawMesh head = cube({0, 0.5f, 0}, {1, 1, 1});
    std::vector<const DrawMesh*> order{&sea, &farTile, &nearTile, &head};
    sortNearestFirst(order, eye);
    EXPECT_EQ(order, (std::vector<const DrawMesh*>{&head, &nearTile, &sea, &farTile}));
}

} // namespace
} // namespace lr
