#include "game/frontend/carousel_views.h"

#include "game/frontend/level_select.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CarouselCards)
LR_DEFINE_COMPONENT(LoadingBar)

void CarouselCards::describe(TypeBuilder<CarouselCards>& t) {
    t.field(LR_FIELD(carousel))
        .means("The level select whose chosen level picks the card")
        .field(LR_FIELD(card1))
        .means("Card shown while level 1 is chosen")
        .field(LR_FIELD(card2))
        .means("Card shown while level 2 is chosen")
        .field(LR_FIELD(card3))
        .means("Card shown while level 3 is chosen")
        .field(LR_FIELD(card4))
        .means("Card shown while level 4 is chosen");
}

void CarouselCards::Update() {
    if (!carousel) return;
    const Ref<GameObject>* cards[4] = {&card1, &card2, &card3, &card4};
    for (int i = 0; i < 4; ++i)
        if (*cards[i]) (*cards[i])->SetActive(carousel->level == i + 1);
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& t) {
    t.field(LR_FIELD(bar)).means("Slider filled with the progress of the scene being loaded");
}

void LoadingBar::Update() {
    float progress = SceneManager::loadProgress();
    if (bar) bar->setValue(progress < 0 ? 0 : progress);
}

} // namespace lr::game
