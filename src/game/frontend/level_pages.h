#pragma once
// Fills the level select's four places from the level list (level_list.h), a page at a time:
// the project's levels in pages of four, then the dropped-in levels on pages of their own. The
// carousel (`mapcontroller`) keeps its four places; this sets their scenes, colours, preview
// songs and titles. A scene with no `levels:` in its project keeps its own first page.
#include <string>
#include <vector>

#include "game/frontend/level_list.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class mapcontroller;

class levelpages : public Behaviour {
    LR_COMPONENT(levelpages, Behaviour)

  public:
    Ref<mapcontroller> carousel;
    Ref<Text> title1, title2, title3, title4; // the places' names
    Ref<Text> pageTitle;                      // "Levels 1 / 2", "Your levels 1 / 1"
    int page = 0;                             // from 0
    int pages = 0;                            // how many there are (read only)

    void Start() override;
    void nextpage();
    void prevpage();

  private:
    void show();
    struct Page {
        std::vector<LevelCard> cards; // at most four
        bool own = false;             // the scene's own four, as it was authored
    };
    std::vector<Page> pages_;
};

} // namespace lr::game
