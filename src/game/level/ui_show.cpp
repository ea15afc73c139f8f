#include "game/level/ui_show.h"

#include <cmath>

#include <fmt/format.h>

#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(UIShow)

void UIShow::describe(TypeBuilder<UIShow>& t) {
    t.field("lastPercentage", &UIShow::lastPercentage)
        .field("lastGems", &UIShow::lastGems)
        .field("lastCrowns", &UIShow::lastCrowns)
        .field("LevelID", &UIShow::LevelID)
        .field("percentageText", &UIShow::percentageText)
        .field("Crown1", &UIShow::Crown1)
        .field("Crown2", &UIShow::Crown2)
        .field("Crown3", &UIShow::Crown3);
}

std::string wholePercentage(float percentage) {
    double whole = std::round(static_cast<double>(percentage));
    if (!std::isfinite(whole) || whole == 0) return "0";
    return fmt::format("{:.0f}", whole);
}

void UIShow::Start() {
    lastPercentage = PlayerPrefs::GetFloat(levelKey(keys::Percentage, LevelID), 0);
    lastGems = PlayerPrefs::GetInt(levelKey(keys::Gems, LevelID), 0);
    lastCrowns = PlayerPrefs::GetInt(levelKey(keys::Crowns, LevelID), 0);
}

void UIShow::Update() {
    if (percentageText) percentageText->text = wholePercentage(lastPercentage);
    if (Crown1 && lastCrowns == 1) Crown1->SetActive(true);
    if (Crown2 && lastCrowns == 2) Crown2->SetActive(true);
    if (Crown3 && lastCrowns == 3) Crown3->SetActive(true);
}

}  // namespace lr::game
