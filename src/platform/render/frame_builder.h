#pragma once
// Reads a frame's worth of drawing out of a scene: the main camera, fog and lights, every
// mesh renderer the camera can see (view_volume.h), the UI widgets and the camera's image effects.
#include "platform/render/draw_list.h"

namespace lr {

class Scene;
class PoseHistory;

// `width` x `height` is the window's drawable size in pixels (the UI is laid out in it);
// `qualityLevel` (0 Very Low .. 5 Ultra) says how the renderer should draw it.
// A scene with no Light at all gets one sun-like directional light, so cubes never come out
// flat; a scene whose lights are all off is dark. With `poses`, meshes and the camera are drawn
// between the last two ticks (interpolation.h); without, as the last tick left them.
DrawList buildDrawList(const Scene& scene, int width, int height, int qualityLevel,
                       const PoseHistory* poses = nullptr);

} // namespace lr
