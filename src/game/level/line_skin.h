#pragma once
// The line's skins, chosen in the display settings and stored under "LineSkin": 0 the level's own
// colour, 1 headphone (dark, like a cable), 2 neon, 3 gold. A level's line puts its skin on when
// it starts (its tail segments copy it); `LineSkinPreview` shows the chosen skin on a model line
// in the settings, changing as the choice does.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

inline constexpr int kLineSkinCount = 4;
// The skin stored now, 0 .. kLineSkinCount - 1 (anything else reads as 0).
int storedLineSkin();
// The colour of a skin other than 0.
Color lineSkinColour(int skin);

class LineSkinPreview : public Behaviour {
    LR_COMPONENT(LineSkinPreview, Behaviour)

  public:
    Color normal = Color::white(); // how the level's own colour shows here

    void Update() override;
};

} // namespace lr::game
