#pragma once
// Fills the level select's four places from the level list (level_list.h), a page at a time:
// the project's levels in pages of four, then the dropped-in levels on pages of their own. The
// carousel (`mapcontroller`) keeps its four places; this sets their scenes, colours, preview
// songs, titles and records, and keeps the selection on the places a page fills. A screen opens
// on `page` and turns back no further: the pages before are the screen `backward` leads to; with
// `onward` set, the pages after are that button's screen. `plus` and `minus` (the carousel's
// arrows) step the selection and, past either end of a page, turn it, so Left and Right alone
// reach every level. A scene with no `levels:` in its project keeps its own first page. With
// `musicPages` on, the levels the player made from songs come last, on "My music" pages of their
// own, and there is always one of those, empty or not (my_music_page.h).
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/level_list.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Button;
class Text;
} // namespace lr

namespace lr::game {

class mapcontroller;
class RecordCard;

class levelpages : public Behaviour {
    LR_COMPONENT(levelpages, Behaviour)

  public:
    Ref<mapcontroller> carousel;
    Ref<Text> title1, title2, title3, title4; // the places' names
    Ref<Text> pageTitle;                      // "Levels 1 / 2", "Your levels 1 / 1"
    int page = 0;                             // from 0
    int pages = 0;                            // how many there are (read only)
    bool musicPages = false;                  // the song levels on My music pages

    Ref<RecordCard> record1, record2, record3, record4; // the places' stored records
    Ref<GameObject> nextButton, prevButton;             // shown while there is a page that way
    Ref<Button> onward, backward;                       // lead to the screens with the pages after and before

    void Start() override;
    void Update() override;
    void nextpage();
    void prevpage();
    void plus();
    void minus();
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
    int filled() const;   // the places this page fills
    int lastPage() const; // the last page this screen turns to
    struct Page {
        std::vector<LevelCard> cards; // at most four
        bool own = false;             // the scene's own four, as it was authored
        bool music = false;           // the player's song levels
    };
    std::vector<Page> pages_;
    int first_ = 0; // the page this screen opened on
};

} // namespace lr::game
