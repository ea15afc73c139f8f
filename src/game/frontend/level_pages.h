#pragma once
// Fills the level select's four places from the level list (level_list.h), a page at a time:
// the project's levels in pages of four, then the dropped-in levels on pages of their own. The
// carousel (`mapcontroller`) keeps its four places; this sets their scenes, colours, preview
// songs and titles. A scene with no `levels:` in its project keeps its own first page. With
// `musicPages` on, the levels the player made from songs come last, on "My music" pages of their
// own, and there is always one of those, empty or not (my_music_page.h).
#include <filesystem>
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
    bool musicPages = false;                  // the song levels on My music pages

    void Start() override;
    void nextpage();
    void prevpage();
    void musicpage(); // the first My music page

    bool onMusicPage() const;
    // The level in place `place` (1 .. 4) of the page shown; nothing for an empty place.
    const LevelCard* cardAt(int place) const;
    // Reads the level list again and shows the My music page that holds the level in `folder`
    // with that level chosen (else the first My music page).
    void reload(const std::filesystem::path& folder);

  private:
    void build();
    void show();
    struct Page {
        std::vector<LevelCard> cards; // at most four
        bool own = false;             // the scene's own four, as it was authored
        bool music = false;           // the player's song levels
    };
    std::vector<Page> pages_;
};

} // namespace lr::game
