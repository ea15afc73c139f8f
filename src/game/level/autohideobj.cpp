/*
 * Disables the object's MeshRenderer at start, leaving the object and its other components active;
 * without a renderer nothing happens.
 */
#include "game/level/autohideobj.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(Autohideobj)

void Autohideobj::describe(TypeBuilder<Autohideobj>&) {}

void Autohideobj::Start() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->enabled = false;
}

} // namespace lr::game
