/*
 * Copies a level's stored results into fields in Start, with 0 for whatever has not been stored
 * yet, and writes the percentage and crown fields to the panel in every Update.
 */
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
    t.field(LR_FIELD(lastPercentage))
        .means("Stored best percentage, read at start")
        .field(LR_FIELD(lastGems))
        .means("Stored gem count, read at start (not displayed)")
        .field(LR_FIELD(lastCrowns))
        .means("Stored crown count, read at start")
        .field(LR_FIELD(LevelID))
        .means("The level whose results are shown")
        .field(LR_FIELD(percentageText))
        .means("Shows the percentage; may be absent")
        .field(LR_FIELD(Crown1))
        .means("Picture shown for 1 crown; starts hidden")
        .field(LR_FIELD(Crown2))
        .means("Picture shown for 2 crowns; starts hidden")
        .field(LR_FIELD(Crown3))
        .means("Picture shown for 3 crowns; starts hidden");
}

std::string wholePercentage(float percentage) {
    double whole = std::round(static_cast<double>(percentage));
    // The test for zero also catches the negative zero that -0.4 rounds to, which would print as
    // "-0". An ordinary 46.5 gives "47", where PercentageLabel would show 46.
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
    // The counts are compared exactly: 2 crowns show Crown2 alone, and 0 or more than 3 show no
    // picture. Nothing here hides a picture again.
    if (Crown1 && lastCrowns == 1) Crown1->SetActive(true);
    if (Crown2 && lastCrowns == 2) Crown2->SetActive(true);
    if (Crown3 && lastCrowns == 3) Crown3->SetActive(true);
}

} // namespace lr::game
