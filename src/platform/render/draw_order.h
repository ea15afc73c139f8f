#pragma once
// The order opaque cubes are drawn in: nearest first, so the depth test turns away the pixels of
// the cubes behind them before they are shaded (a software renderer shades every pixel it lets
// through, and a course seen from above lies over a floor or a sea that fills the picture).
#include <vector>

#include "platform/render/draw_list.h"

namespace lr {

// The squared distance from `eye` to the nearest point of the cube (0 with the eye inside).
// The nearest point, not the centre: a sea 1,400 units wide under a road has its centre far
// off, yet lies just under the camera, behind the road's near tiles.
float nearestDistanceSquared(const DrawMesh& cube, Vector3 eye);

// Nearest first; cubes as near as each other keep their order.
void sortNearestFirst(std::vector<const DrawMesh*>& cubes, Vector3 eye);

} // namespace lr
