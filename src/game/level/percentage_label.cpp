/*
 * Writes the session's percentage into a text every frame, after Start has filled in whichever of
 * the two links was left empty; with either still missing, Update does nothing.
 */
#include "game/level/percentage_label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/game_editor.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(PercentageLabel)

void PercentageLabel::describe(TypeBuilder<PercentageLabel>& t) {
    t.field("session", &PercentageLabel::session)
        .means("The level's session; the scene's first one when not linked")
        .field("label", &PercentageLabel::label)
        .means("The text to write; the text on this object when not linked");
}

void PercentageLabel::Start() {
    if (!session) session = scene().findObjectOfType<GameEditor>();
    if (!label) label = gameObject().getComponent<Text>();
}

void PercentageLabel::Update() {
    if (!session || !label) return;
    // Whole numbers only, and never 100 before the finish: 99.7 of a run that broke reads 99.
    const float percent = session->Percentage;
    // The fraction is cut off, not rounded, and a negative value counts as 0: 46.9 shows 46, -3
    // shows 0, and 100 or more shows 100.
    const int shown = percent >= 100 ? 100 : static_cast<int>(std::floor(std::max(percent, 0.0f)));
    label->text = std::to_string(shown) + "%";
}

} // namespace lr::game
