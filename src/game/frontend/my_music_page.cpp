/*
 * Runs the My music page: choosing a song, making a level of it and removing a level. Button calls
 * only start a step; Update then polls the file chooser and the making each frame, and refreshes
 * the panel and status from the result. At most one of `chooser_` and `making_` is held at a time,
 * and `busy` covers both, from the request to the outcome. Removal takes two calls, remove to ask
 * and confirmremove or keep to answer, with the folder asked about held in between. After either
 * kind of change the level pages are reloaded so that their cards match the disk.
 */
#include "game/frontend/my_music_page.h"

#include <fmt/format.h>

#include "game/frontend/level_pages.h"
#include "game/frontend/level_select.h"
#include "game/frontend/song_file_list.h"
#include "game/frontend/song_import.h"
#include "game/music/song_level.h"
#include "game/music/song_level_file.h"
#include "platform/core/log.h"
#include "platform/core/xdg.h"
#include "platform/os/child_process.h"
#include "platform/os/file_chooser.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

namespace fs = std::filesystem;

namespace {

// The player's choices, kept between visits.
constexpr const char* kDifficultyKey = "MusicDifficulty"; // 1 easy, 2 normal, 3 hard
constexpr const char* kCopyKey = "MusicCopy";             // 1 a copy of the song, 0 the song where it is

// A stored number other than 1 or 3 counts as normal, as does having no stored choice.
music::Difficulty storedDifficulty() {
    switch (PlayerPrefs::GetInt(kDifficultyKey, 2)) {
    case 1:
        return music::Difficulty::easy;
    case 3:
        return music::Difficulty::hard;
    default:
        return music::Difficulty::normal;
    }
}

bool keepsCopy() { return PlayerPrefs::GetInt(kCopyKey, 1) != 0; }

// A run at fixed frames (the runner, tests, screenshots) waits for the chooser's answer and steps
// the making a report a frame, so it goes the same way on the same frames every time.
bool stepped() {
    // Having no engine counts as a stepped run too.
    const Engine* engine = Engine::current();
    return !engine || engine->loadTiming() == LoadTiming::Repeatable;
}

} // namespace

LR_DEFINE_COMPONENT(mymusicpage)

mymusicpage::mymusicpage() = default;
// Defined here, where FileChooser and SongImport are complete types, as the owning pointers need
// in order to delete them.
mymusicpage::~mymusicpage() = default;

void mymusicpage::describe(TypeBuilder<mymusicpage>& t) {
    t.field(LR_FIELD(pages))
        .means("The level pages whose My music pages this serves")
        .field(LR_FIELD(panel))
        .means("Shown while a My music page is")
        .field(LR_FIELD(menu))
        .means("The menu hidden while a removal is asked about")
        .field(LR_FIELD(status))
        .means("Shows the making's stage and percentage, its outcome, or a hint")
        .field(LR_FIELD(bar))
        .means("Filled with the making's progress while it runs")
        .field(LR_FIELD(copyLabel))
        .means("Says whether the level keeps a copy of the song")
        .field(LR_FIELD(removeButton))
        .means("Shown while the chosen place holds a level")
        .field(LR_FIELD(confirm))
        .means("The panel that asks before a level is removed")
        .field(LR_FIELD(confirmText))
        .means("Names the level asked about")
        .field(LR_FIELD(files))
        .means("The game's own list of the music folder, when the desktop has no file chooser")
        .field(LR_FIELD(busy))
        .means("A song is being chosen or made (set by the page)")
        .field(LR_FIELD(percent))
        .means("How far the making has got, 0 to 100 (set by the page)")
        .op("addsong", &mymusicpage::addsong)
        .means("Opens the desktop's file chooser, else the list of the music folder")
        .op("addfile", &mymusicpage::addfile)
        .means("Makes a level of the song file given")
        .op("difficulty", &mymusicpage::difficulty)
        .means("Chooses the difficulty of the next level: 1 easy, 2 normal, 3 hard")
        .op("togglecopy", &mymusicpage::togglecopy)
        .means("Switches between keeping a copy of the song and pointing at it")
        .op("remove", &mymusicpage::remove)
        .means("Asks whether to remove the level in the chosen place")
        .op("confirmremove", &mymusicpage::confirmremove)
        .means("Removes the level asked about: its level folder is deleted")
        .op("keep", &mymusicpage::keep)
        .means("Keeps the level asked about");
}

void mymusicpage::Start() { setActive(confirm, false); }

void mymusicpage::Update() {
    // The chooser is polled first, so a song chosen this frame also gets its first making step in
    // it. The page is looked at only after both polls, because a finished making reloads the pages
    // and may change which one is showing.
    pollChooser();
    pollMaking();
    const bool here = pages && pages->onMusicPage();
    setActive(panel, here);
    // Hidden while busy as well, matching the test in remove.
    setActive(removeButton, here && !busy && !chosenFolder().empty());
    if (copyLabel) copyLabel->text = keepsCopy() ? "Keep a copy of the song" : "Play the song where it is";
    showStatus();
}

void mymusicpage::addsong() {
    if (busy) return;
    message_.clear();
    // Set before the chooser has answered, so a second press does not open another. Cancelling,
    // failing or finishing clears it again.
    busy = true;
    chooser_ = std::make_unique<FileChooser>(FileChoice{
        "Add a song",
        "Songs",
        {"*.ogg", "*.flac", "*.wav", "*.mp3", "*.OGG", "*.FLAC", "*.WAV", "*.MP3"},
        xdg::musicDir(),
    });
}

void mymusicpage::addfile(const std::string& file) {
    // Tests `making_` and not `busy`, so a file given directly is accepted while the chooser is
    // still open; the chooser is then dropped in its favour.
    if (making_) return;
    chooser_.reset();
    startMaking(file);
}

void mymusicpage::startMaking(const fs::path& song) {
    message_.clear();
    const fs::path levels = droppedLevelsFolder();
    if (levels.empty()) {
        // addsong has already set the flag when the song came from the chooser, so giving up has
        // to clear it or the page would refuse further songs.
        busy = false;
        message_ = "No folder to keep levels in: set XDG_DATA_HOME or HOME";
        return;
    }
    busy = true;
    percent = 0;
    // The song path is made absolute and tidied so that it does not depend on the working
    // directory: "../a.ogg" seen from /home/u/songs becomes /home/u/a.ogg. Difficulty and the copy
    // choice are read at this moment, so changing them during a making affects only the next
    // level.
    making_ = std::make_unique<SongImport>(ChildProcess::self(),
                                           music::SongLevelRequest{fs::absolute(song).lexically_normal(),
                                                                   storedDifficulty(),
                                                                   levels,
                                                                   keepsCopy(),
                                                                   scene().buildIndex(),
                                                                   {}},
                                           stepped());
}

void mymusicpage::pollChooser() {
    if (!chooser_) return;
    if (stepped()) chooser_->waitForAnswer();
    switch (chooser_->state()) {
    case FileChooser::State::asking:
    case FileChooser::State::open:
        return;
    case FileChooser::State::chosen: {
        // Taken out before the reset, which destroys the chooser that holds the answer. Returning
        // from this case leaves `busy` as startMaking set it, whereas the cases that break fall
        // through to the clean-up below.
        const fs::path song = chooser_->chosen();
        chooser_.reset();
        startMaking(song);
        return;
    }
    case FileChooser::State::cancelled:
        break;
    case FileChooser::State::unavailable:
        Log::info("My music: " + chooser_->why() + "; listing the music folder instead");
        // The list is opened with `busy` about to be cleared, so the page counts as idle while the
        // player looks through it.
        if (files) files->open(xdg::musicDir());
        break;
    }
    chooser_.reset();
    busy = false;
}

void mymusicpage::pollMaking() {
    if (!making_) return;
    making_->step();
    percent = making_->percent();
    // Progress is copied out above on each step, the last one included; from here on runs once for
    // each making.
    if (!making_->done()) return;
    if (const std::optional<MadeLevel> level = making_->level()) {
        message_ = fmt::format("Added \"{}\"", level->title);
        Log::info("My music: made " + level->folder.string());
        // Turns to the page holding the new level and selects it, so the player sees the result at
        // once.
        if (pages) pages->reload(level->folder);
    } else {
        message_ = making_->error();
        Log::warning("My music: " + message_);
    }
    // Comes last because the level or the error is read from the object it destroys.
    making_.reset();
    busy = false;
}

void mymusicpage::difficulty(int level) {
    // Other numbers are ignored and leave the stored choice as it was.
    if (level >= 1 && level <= 3) PlayerPrefs::SetInt(kDifficultyKey, level);
}

void mymusicpage::togglecopy() { PlayerPrefs::SetInt(kCopyKey, keepsCopy() ? 0 : 1); }

// An empty path stands for no level chosen: no pages or carousel, another kind of page showing, or
// an empty place. Otherwise it is the folder that holds the level's scene file.
fs::path mymusicpage::chosenFolder() const {
    if (!pages || !pages->onMusicPage() || !pages->carousel) return {};
    const LevelCard* card = pages->cardAt(pages->carousel->level);
    return card ? card->scene.parent_path() : fs::path{};
}

void mymusicpage::remove() {
    const fs::path folder = chosenFolder();
    if (busy || folder.empty()) return;
    // Folder and name are noted now, so the answer applies to the level named in the question even
    // if the selection has moved since. The card looked up next is there, because chosenFolder
    // would have returned an empty path without one.
    removingFolder_ = folder;
    removing_ = pages->cardAt(pages->carousel->level)->name;
    if (confirmText)
        confirmText->text = fmt::format("Remove \"{}\"? Only its level folder is deleted.", removing_);
    setActive(menu, false);
    setActive(confirm, true);
}

void mymusicpage::confirmremove() {
    // With no question pending there is nothing to delete, so this only puts the menu back.
    if (removingFolder_.empty()) return keep();
    // Only a folder right inside the levels folder is ever deleted.
    const fs::path levels = droppedLevelsFolder();
    std::error_code ec;
    // The parent is compared as a path: with levels in /d/levels, /d/levels/a passes, but
    // /d/levels/a/b and /d/other do not. The calls that take `ec` report failure through it and do
    // not throw, so the dialog is still closed below.
    if (!levels.empty() && removingFolder_.parent_path() == levels && fs::is_directory(removingFolder_, ec)) {
        fs::remove_all(removingFolder_, ec);
        if (ec)
            message_ = "Could not remove " + removingFolder_.string() + ": " + ec.message();
        else
            message_ = fmt::format("Removed \"{}\"", removing_);
        Log::info("My music: removed " + removingFolder_.string());
    }
    // Closes the question whether or not a folder was deleted. The reload follows so that a
    // removed level's card goes from the page.
    keep();
    if (pages) pages->reload({});
}

// The common ending of both answers. Forgetting the folder means a later confirmremove cannot act
// on an old question.
void mymusicpage::keep() {
    removingFolder_.clear();
    setActive(confirm, false);
    setActive(menu, true);
}

void mymusicpage::showStatus() {
    if (bar) {
        bar->gameObject().SetActive(making_ != nullptr);
        // The bar takes a fraction: 45 percent becomes 0.45. The cast comes first because
        // whole-number division would give 0 until the very end.
        bar->setValue(static_cast<float>(percent) / 100.0f);
    }
    if (!status) return;
    // The first match wins: work under way, then an open chooser, then the last outcome, then the
    // hint for an empty page. An outcome stays up until the next song is asked for or started, or
    // another outcome replaces it. Testing place 1 is how the page is judged to be empty.
    if (making_)
        status->text = fmt::format("{} {}%", stageText(making_->stage()), percent);
    else if (chooser_)
        status->text = "Choose a song in the file chooser";
    else if (!message_.empty())
        status->text = message_;
    else if (pages && pages->onMusicPage() && !pages->cardAt(1))
        status->text = "No songs yet: Add a song makes a level of one";
    else
        status->text = "";
}

} // namespace lr::game
