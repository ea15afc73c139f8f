#pragma once
// What a trigger zone does when the line enters it. Scene files name the values.
#include <string>
#include <vector>

#include "platform/scene/type_builder.h"

namespace lr::game {

enum class TrigType : int {
    Camera = 0,
    Jump = 1,
    Speed = 2,
    Fog = 3,
    MeshColor = 4,
    SetActive = 5,
    CameraBackground = 6,
};

std::vector<std::string> trigTypeNames();

} // namespace lr::game

template <> struct lr::EnumNames<lr::game::TrigType> {
    static std::vector<std::string> names() { return lr::game::trigTypeNames(); }
};
