/*
 * Makes its check once, in Start, and switches off the whole game object; a network that returns
 * later does not switch it on again here.
 */
#include "game/online/online_only.h"

#include "platform/net/online_base.h"
#include "platform/runtime/application.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(OnlineOnly)

void OnlineOnly::describe(TypeBuilder<OnlineOnly>&) {}

void OnlineOnly::Start() {
    if (!OnlineBase::isSet() || Application::internetReachability() == NetworkReachability::NotReachable)
        gameObject().SetActive(false);
}

} // namespace lr::game
