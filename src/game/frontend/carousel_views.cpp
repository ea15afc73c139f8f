/*
 * Keeps the views beside the carousel in step with the state they show. CarouselCards and
 * LoadingBar poll their sources every frame, while RecordCard reads the stored record at Start and
 * again when show is called. Code that changes LevelID or hasCrowns later must therefore call
 * show, or the old record stays on the card.
 */
#include "game/frontend/carousel_views.h"

#include <fmt/format.h>

#include "game/frontend/level_select.h"
#include "game/level/level_record.h"
#include "game/level/ui_show.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CarouselCards)
LR_DEFINE_COMPONENT(LoadingBar)
LR_DEFINE_COMPONENT(RecordCard)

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
    // Levels count from 1 and the array from 0, so level 3 activates index 2, which is card3. A
    // level outside 1 to 4 hides every card that is set.
    for (int i = 0; i < 4; ++i)
        if (*cards[i]) (*cards[i])->SetActive(carousel->level == i + 1);
}

void RecordCard::describe(TypeBuilder<RecordCard>& t) {
    t.field(LR_FIELD(LevelID))
        .means("The level whose record the card shows; negative for a level that keeps none")
        .field(LR_FIELD(hasCrowns))
        .means("The level has crowns to collect")
        .field(LR_FIELD(best))
        .means("Label for the best percentage")
        .field(LR_FIELD(crowns))
        .means("Label for the crowns (hidden for a level without them)")
        .field(LR_FIELD(attempts))
        .means("Label for the number of runs started");
}

void RecordCard::Start() { show(); }

void RecordCard::showLabel(const Ref<Text>& label, bool on) {
    if (label) label->gameObject().SetActive(on);
}

void RecordCard::show() {
    const bool kept = LevelID >= 0;
    // Visibility is settled before the early return, so a card that moves from a kept level to a
    // negative LevelID also loses its old lines.
    showLabel(best, kept);
    showLabel(crowns, kept && hasCrowns);
    showLabel(attempts, kept);
    if (!kept) return;
    const StoredRecord r = readRecord(LevelID);
    if (best) best->text = fmt::format("Best {}%", wholePercentage(r.best));
    // The text is filled in even when hasCrowns is false; the label has been hidden above by then.
    if (crowns) crowns->text = fmt::format("Crowns {} / 3", r.crowns);
    // A count of 0 gives "Not played yet", 1 gives "1 attempt" and 2 gives "2 attempts".
    if (attempts)
        attempts->text = r.attempts == 0
                             ? "Not played yet"
                             : fmt::format("{} {}", r.attempts, r.attempts == 1 ? "attempt" : "attempts");
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& t) {
    t.field(LR_FIELD(bar)).means("Slider filled with the progress of the scene being loaded");
}

void LoadingBar::Update() {
    float progress = SceneManager::loadProgress();
    // A negative progress is shown as an empty bar.
    if (bar) bar->setValue(progress < 0 ? 0 : progress);
}

} // namespace lr::game
