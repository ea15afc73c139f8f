#include "game/frontend/open_panel.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(OpenPanel)

void OpenPanel::describe(TypeBuilder<OpenPanel>& t) {
    t.field("show", &OpenPanel::show).field("hide", &OpenPanel::hide).op("Switch", &OpenPanel::Switch);
}

// Off first, so a panel that hides itself and shows another never has both up.
void OpenPanel::Switch() {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

} // namespace lr::game
