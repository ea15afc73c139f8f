#include "game/frontend/carousel_views.h"

#include "game/frontend/level_select.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CarouselCards)
LR_DEFINE_COMPONENT(LoadingBar)

void CarouselCards::describe(TypeBuilder<CarouselCards>& t) {
    t.field("carousel", &CarouselCards::carousel)
        .field("card1", &CarouselCards::card1)
        .field("card2", &CarouselCards::card2)
        .field("card3", &CarouselCards::card3)
        .field("card4", &CarouselCards::card4);
}

void CarouselCards::Update() {
    if (!carousel) return;
    const Ref<GameObject>* cards[4] = {&card1, &card2, &card3, &card4};
    for (int i = 0; i < 4; ++i)
        if (*cards[i]) (*cards[i])->SetActive(carousel->level == i + 1);
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& t) { t.field("bar", &LoadingBar::bar); }

void LoadingBar::Update() {
    float progress = SceneManager::loadProgress();
    if (bar) bar->setValue(progress < 0 ? 0 : progress);
}

} // namespace lr::game
