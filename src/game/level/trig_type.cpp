/*
 * Lists the names of TrigType in the order of its values.
 */
#include "game/level/trig_type.h"

namespace lr::game {

std::vector<std::string> trigTypeNames() {
    return {"Camera", "Jump", "Speed", "Fog", "MeshColor", "SetActive", "CameraBackground"};
}

} // namespace lr::game
