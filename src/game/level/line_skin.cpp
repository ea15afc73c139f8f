/*
 * Turns the stored skin number into a valid index and a colour, and repaints a preview model with
 * the result on every frame.
 */
#include "game/level/line_skin.h"

#include <array>

#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(LineSkinPreview)

int storedLineSkin() {
    const int skin = PlayerPrefs::GetInt(keys::LineSkin, 0);
    // A stored 7 or -1 becomes 0, so callers get a number that is valid for the colour table.
    return skin >= 0 && skin < kLineSkinCount ? skin : 0;
}

Color lineSkinColour(int skin) {
    constexpr std::array<Color, kLineSkinCount> kColours{{
        {1, 1, 1, 1},
        {0.12f, 0.12f, 0.14f, 1}, // headphone: a black cable
        {1, 0.2f, 0.85f, 1},      // neon
        {0.9f, 0.58f, 0.12f, 1},  // gold
    }};
    return kColours[static_cast<std::size_t>(skin >= 0 && skin < kLineSkinCount ? skin : 0)];
}

void LineSkinPreview::describe(TypeBuilder<LineSkinPreview>& t) {
    t.field(LR_FIELD(normal)).means("Colour shown for skin 0, the level's own colour");
}

void LineSkinPreview::Update() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    const int skin = storedLineSkin();
    // Skin 0 takes the component's own field, not the table's white entry.
    renderer->setColor(skin == 0 ? normal : lineSkinColour(skin));
}

} // namespace lr::game
