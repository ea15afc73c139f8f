/*
 * Shows one folder at a time as pages of button rows and turns a row number into an action.
 * Opening or entering a folder reads its entries afresh and goes back to the first page; paging
 * only moves `first`, the index that both the display and the row choice count from. A chosen
 * folder is entered in place, while a chosen song closes the list and goes to the music page.
 */
#include "game/frontend/song_file_list.h"

#include <algorithm>

#include "game/frontend/my_music_page.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(songfilelist)

void songfilelist::describe(TypeBuilder<songfilelist>& t) {
    t.field(LR_FIELD(rows))
        .means("The rows, each a button with a label under it, top to bottom")
        .field(LR_FIELD(heading))
        .means("Names the folder listed")
        .field(LR_FIELD(pageLabel))
        .means("Which page of the list shows")
        .field(LR_FIELD(hide))
        .means("The menu hidden while the list is open")
        .field(LR_FIELD(songs))
        .means("The My music page that makes a level of the chosen song")
        .field(LR_FIELD(first))
        .means("The entry shown in the first row (set by the list)")
        .op("pick", &songfilelist::pick)
        .means("Chooses row N (from 1): a song is handed on, a folder is opened")
        .op("nextpage", &songfilelist::nextpage)
        .means("Shows the next page of the list")
        .op("prevpage", &songfilelist::prevpage)
        .means("Shows the page before")
        .op("close", &songfilelist::close)
        .means("Closes the list and brings the menu back");
}

void songfilelist::open(const std::filesystem::path& root) {
    // Kept for the whole visit, because each folder entered is listed against it to decide whether
    // the way up is offered.
    root_ = root;
    setActive(hide, false);
    gameObject().SetActive(true);
    enter(root);
}

void songfilelist::enter(const std::filesystem::path& folder) {
    folder_ = folder;
    entries_ = songFilesIn(folder, root_);
    first = 0;
    show();
}

void songfilelist::pick(int row) {
    // With `first` at 8, row 3 is entry 10. A row below 1 is turned away by the next line before
    // the index is used, even if the subtraction wrapped round.
    const std::size_t at = static_cast<std::size_t>(first + row - 1);
    if (row < 1 || row > static_cast<int>(rows.size()) || at >= entries_.size()) return;
    // A copy, since enter() replaces entries_ while it is still using the path it was given.
    const SongFileEntry entry = entries_[at];
    if (entry.folder) return enter(entry.path);
    close();
    if (songs) songs->addfile(entry.path.string());
}

void songfilelist::nextpage() {
    // Stays put on the last page: with 8 rows and 20 entries the pages start at 0, 8 and 16, and
    // 16 + 8 reaches past 20.
    if (first + static_cast<int>(rows.size()) >= static_cast<int>(entries_.size())) return;
    first += static_cast<int>(rows.size());
    show();
}

void songfilelist::prevpage() {
    if (first == 0) return;
    first = std::max(0, first - static_cast<int>(rows.size()));
    show();
}

void songfilelist::close() {
    gameObject().SetActive(false);
    setActive(hide, true);
}

void songfilelist::show() {
    const bool songsHere =
        std::any_of(entries_.begin(), entries_.end(), [](const SongFileEntry& e) { return !e.folder; });
    if (heading) heading->text = std::string(songsHere ? "Songs in " : "No songs in ") + folder_.string();
    // At least 1, so that a list without rows doesn't divide by zero.
    const int per = std::max<int>(1, static_cast<int>(rows.size()));
    // Rounds up: 20 entries at 8 a page make (20 + 7) / 8 = 3 pages. An empty folder still counts
    // as one, shown as "1 / 1".
    const int count = std::max<int>(1, (static_cast<int>(entries_.size()) + per - 1) / per);
    if (pageLabel) pageLabel->text = std::to_string(first / per + 1) + " / " + std::to_string(count);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        Button* row = rows[k].get();
        if (!row) continue;
        const std::size_t at = static_cast<std::size_t>(first) + k;
        // Rows past the end of a short last page are switched off.
        row->gameObject().SetActive(at < entries_.size());
        if (Text* label = row->gameObject().getComponentInChildren<Text>(); label && at < entries_.size())
            label->text = entries_[at].name;
    }
}

} // namespace lr::game
