#pragma once
// The game's own list of the music folder, a panel that opens over the level select when the
// desktop offers no file chooser: a page of rows (the folder above, the folders, the song files),
// Up and Down and Enter or a click on a row, Left and Right for the pages, Escape closes it.
// Choosing a song hands it to the My music page, which makes a level of it.
#include <filesystem>
#include <vector>

#include "game/frontend/song_files.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Button;
class Text;
} // namespace lr

namespace lr::game {

class mymusicpage;

class songfilelist : public Behaviour {
    LR_COMPONENT(songfilelist, Behaviour)

  public:
    std::vector<Ref<Button>> rows; // each shows its entry in the first label under it
    Ref<Text> heading;             // "Songs in /home/you/Music"
    Ref<Text> pageLabel;           // "2 / 3"
    Ref<GameObject> hide;          // the menu the list opens over
    Ref<mymusicpage> songs;        // handed the chosen song
    int first = 0;                 // the entry in the first row (read only)

    // Opens the list on `root`, the music folder.
    void open(const std::filesystem::path& root);
    void pick(int row); // from 1
    void nextpage();
    void prevpage();
    void close();

  private:
    void enter(const std::filesystem::path& folder);
    void show();

    std::filesystem::path root_, folder_;
    std::vector<SongFileEntry> entries_;
};

} // namespace lr::game
