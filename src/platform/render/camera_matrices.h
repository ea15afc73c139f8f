#pragma once
// The camera's view and projection in GL clip space. The engine's world is left-handed
// (forward +z); the view flips z so that GL's usual right-handed projection applies.
#include <glm/mat4x4.hpp>

#include "platform/render/draw_list.h"

namespace lr {

glm::mat4 viewMatrix(const DrawCamera& camera);
// aspect = width / height of the picture. Clip planes that make no sense (near <= 0,
// far <= near) are nudged into a usable range rather than producing NaNs.
glm::mat4 projectionMatrix(const DrawCamera& camera, float aspect);

} // namespace lr
