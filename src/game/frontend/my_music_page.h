#pragma once
// The level select's My music page: the levels made from the player's own songs, as cards with
// their records, and the way to make more. "Add a song" asks the desktop's file chooser (else
// opens the game's own list of the music folder); the song is made into a level on a worker
// (the same making as `linerunner from-song`) with its stage and percentage on the page, at the
// difficulty chosen, keeping a copy of the song or pointing at it as the player chose. A card is
// removed after the player confirms it: its level folder goes, nothing else. The cards and their
// records are the level pages' (level_pages.h).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class FileChooser;
class Slider;
class Text;
} // namespace lr

namespace lr::game {

class levelpages;
class songfilelist;
class SongImport;

class mymusicpage : public Behaviour {
    LR_COMPONENT(mymusicpage, Behaviour)

  public:
    mymusicpage();
    ~mymusicpage() override;

    Ref<levelpages> pages;        // whose My music pages this serves
    Ref<GameObject> panel;        // shown on a My music page
    Ref<GameObject> menu;         // hidden while the removal is asked about
    Ref<Text> status;             // the making's progress, its outcome, or a hint
    Ref<Slider> bar;              // the making's progress, shown while it runs
    Ref<Text> copyLabel;          // says whether a copy of the song is kept
    Ref<GameObject> removeButton; // shown while the chosen place holds a level
    Ref<GameObject> confirm;      // asks before a level is removed
    Ref<Text> confirmText;        // names it
    Ref<songfilelist> files;      // the game's own list of the music folder
    bool busy = false;            // a song is being chosen or made (read only)
    int percent = 0;              // how far the making has got (read only)

    void Start() override;
    void Update() override;

    void addsong();
    void addfile(const std::string& file);
    void difficulty(int level); // 1 easy, 2 normal, 3 hard
    void togglecopy();
    void remove();
    void confirmremove();
    void keep();

  private:
    void startMaking(const std::filesystem::path& song);
    void pollChooser();
    void pollMaking();
    void showStatus();
    std::filesystem::path chosenFolder() const; // the level folder in the chosen place, if a song level

    std::unique_ptr<FileChooser> chooser_;
    std::unique_ptr<SongImport> making_;
    std::string message_;  // the last outcome, until the next action
    std::string removing_; // the name of the level asked about
    std::filesystem::path removingFolder_;
};

} // namespace lr::game
