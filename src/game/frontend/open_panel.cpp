#include "game/frontend/open_panel.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(OpenPanel)

void OpenPanel::describe(TypeBuilder<OpenPanel>& t) {
    t.field(LR_FIELD(show))
        .means("Object switched on by the button")
        .field(LR_FIELD(hide))
        .means("Object switched off by the button")
        .op("Switch", &OpenPanel::Switch);
}

// Off first, so a panel that hides itself and shows another never has both up.
void OpenPanel::Switch() {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

} // namespace lr::game
