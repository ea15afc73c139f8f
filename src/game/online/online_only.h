#pragma once
// A menu widget that needs the network: the fetched news, the fan-art picture and its credit, the
// community page's buttons. When the game starts the widget with no way online (no online base
// set, or a base and no network), the widget switches itself off, so the menu shows no empty
// frame, no credit for a picture that never comes and no button to a page that cannot open.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class OnlineOnly : public Behaviour {
    LR_COMPONENT(OnlineOnly, Behaviour)

  public:
    void Start() override;
};

} // namespace lr::game
