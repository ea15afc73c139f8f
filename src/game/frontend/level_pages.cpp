/*
 * Deals the level list out into pages of up to four cards and writes the page shown into the
 * carousel's four places: scene, colour, name, record and preview song. build makes the pages and
 * show writes one of them, so a method that changes page has to call show afterwards. Pages count
 * from 0 and places from 1. first_ holds the page the screen opened on and is the floor for
 * turning back; past either end the onward or backward button is pressed, if set.
 */
#include "game/frontend/level_pages.h"

#include <algorithm>

#include "game/frontend/carousel_views.h"
#include "game/frontend/level_select.h"
#include "game/music/song_level_file.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(levelpages)

void levelpages::describe(TypeBuilder<levelpages>& t) {
    t.field(LR_FIELD(carousel))
        .means("The level select whose four places this fills")
        .field(LR_FIELD(title1))
        .means("Name of the level in place 1")
        .field(LR_FIELD(title2))
        .means("Name of the level in place 2")
        .field(LR_FIELD(title3))
        .means("Name of the level in place 3")
        .field(LR_FIELD(title4))
        .means("Name of the level in place 4")
        .field(LR_FIELD(record1))
        .means("Record of the level in place 1")
        .field(LR_FIELD(record2))
        .means("Record of the level in place 2")
        .field(LR_FIELD(record3))
        .means("Record of the level in place 3")
        .field(LR_FIELD(record4))
        .means("Record of the level in place 4")
        .field(LR_FIELD(pageTitle))
        .means("Shows which page this is")
        .field(LR_FIELD(nextButton))
        .means("Turns to the next page; shown while there is one")
        .field(LR_FIELD(prevButton))
        .means("Turns back a page; shown while there is one on this screen")
        .field(LR_FIELD(onward))
        .means("Pressed to go on past this screen's pages (the screen with the pages after); with it set, "
               "this screen shows only the page it opens on")
        .field(LR_FIELD(backward))
        .means("Pressed to go back past the page this screen opens on (the screen with the pages before)")
        .field(LR_FIELD(page))
        .means("The page shown, from 0; the screen opens on it and turns back no further")
        .field(LR_FIELD(pages))
        .means("How many pages there are (set at start)")
        .field(LR_FIELD(musicPages))
        .means("The levels made from the player's songs come last, on My music pages")
        .op("nextpage", &levelpages::nextpage)
        .means("Shows the next page")
        .op("prevpage", &levelpages::prevpage)
        .means("Shows the page before")
        .op("plus", &levelpages::plus)
        .means("The next level: the carousel's next place, past the page's last the next page's first")
        .op("minus", &levelpages::minus)
        .means("The level before: the carousel's place before, before the page's first the last of the "
               "page before")
        .op("musicpage", &levelpages::musicpage)
        .means("Shows the first My music page");
}

void levelpages::Start() {
    build();
    if (!pages) return;
    // The scene's page may lie past the end of a short list: 5 with three pages becomes 2. first_
    // is set before show, which needs it for the two page buttons.
    page = std::clamp(page, 0, pages - 1);
    first_ = page;
    show();
}

void levelpages::build() {
    pages_.clear();
    pages = 0;
    Engine* engine = Engine::current();
    Project* project = engine ? engine->project() : nullptr;
    if (!project || project->file().empty()) return;
    LevelList list;
    try {
        list = readLevelList(project->file(), droppedLevelsFolder());
    } catch (const std::exception& e) {
        // The list stays empty after a failure, so the screen falls back to the own page pushed
        // below.
        Log::warning(std::string("level list: ") + e.what());
    }
    for (const std::string& s : list.skipped)
        Log::warning(s);
    bool anyOfProject = false;
    for (const LevelCard& c : list.cards)
        anyOfProject |= !c.droppedIn;
    // An own page has no cards: show leaves the carousel's places as they are, and filled counts
    // four.
    if (!anyOfProject) pages_.push_back({{}, true});
    // 0: the project's, 1: the dropped-in ones, 2: the song levels (with musicPages on).
    auto groupOf = [this](const LevelCard& c) {
        if (!c.droppedIn) return 0;
        return musicPages && music::readSongLevelFile(c.scene.parent_path()) ? 2 : 1;
    };
    for (int group : {0, 1, 2}) {
        // A group begins on a fresh page: five project levels and two dropped-in ones give pages
        // of 4, 1 and 2 cards.
        Page current{{}, false, group == 2};
        for (const LevelCard& c : list.cards) {
            if (groupOf(c) != group) continue;
            current.cards.push_back(c);
            if (current.cards.size() == 4)
                pages_.push_back(std::move(current)), current = {{}, false, group == 2};
        }
        // Keeps a part-filled page, and with musicPages on makes a music page even without songs,
        // so that musicpage has somewhere to go. The music group runs last, so the last page tells
        // whether it has one already: four songs fill a page and add no empty one.
        if (!current.cards.empty() || (group == 2 && musicPages && (pages_.empty() || !pages_.back().music)))
            pages_.push_back(std::move(current));
    }
    pages = static_cast<int>(pages_.size());
}

void levelpages::musicpage() {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].music) {
            page = static_cast<int>(i);
            if (carousel) carousel->level = 1;
            show();
            return;
        }
}

bool levelpages::onMusicPage() const {
    return page >= 0 && page < pages && pages_[static_cast<std::size_t>(page)].music;
}

const LevelCard* levelpages::cardAt(int place) const {
    // With two cards on the page, place 2 gives the second and place 3 gives null, as does any
    // place of an own page. The pointer leads into pages_, so it must not be kept across a build.
    if (page < 0 || page >= pages || place < 1) return nullptr;
    const std::vector<LevelCard>& cards = pages_[static_cast<std::size_t>(page)].cards;
    return static_cast<std::size_t>(place) <= cards.size() ? &cards[static_cast<std::size_t>(place) - 1]
                                                           : nullptr;
}

void levelpages::reload(const std::filesystem::path& folder) {
    build();
    if (!pages) return;
    // The rebuilt list may have fewer pages than the one first_ was set for.
    first_ = std::clamp(first_, 0, pages - 1);
    int found = -1, place = 1;
    for (std::size_t i = 0; i < pages_.size() && found < 0; ++i) {
        if (!pages_[i].music) continue;
        for (std::size_t k = 0; k < pages_[i].cards.size(); ++k)
            if (pages_[i].cards[k].scene.parent_path() == folder)
                found = static_cast<int>(i), place = static_cast<int>(k) + 1;
    }
    // A folder that is on no music page, such as one just removed, leads to the first music page
    // instead.
    if (found < 0) return musicpage();
    page = found;
    show();
    if (carousel) carousel->level = place;
}

int levelpages::filled() const {
    if (pages_.empty()) return 4;
    const Page& p = pages_[static_cast<std::size_t>(page)];
    // An empty music page still counts as 1; otherwise Update would push the selection to place 0.
    return p.own ? 4 : std::max(1, static_cast<int>(p.cards.size()));
}

int levelpages::lastPage() const { return onward ? first_ : pages - 1; }

// A page of fewer than four levels keeps the selection on the places it fills.
void levelpages::Update() {
    if (carousel && carousel->level > filled()) carousel->level = filled();
}

void levelpages::nextpage() {
    // musicpage and reload can put page beyond lastPage when onward is set, hence >= rather than
    // ==.
    if (page >= lastPage()) {
        if (onward) onward->Press();
        return;
    }
    ++page;
    if (carousel) carousel->level = 1;
    show();
}

void levelpages::prevpage() {
    if (page <= first_) {
        if (backward) backward->Press();
        return;
    }
    --page;
    if (carousel) carousel->level = 1;
    show();
}

void levelpages::plus() {
    // On a page of three cards, place 3 is the end although the carousel has four: the next step
    // turns the page, and nextpage selects place 1.
    if (carousel && carousel->level < filled())
        carousel->plus();
    else
        nextpage();
}

void levelpages::minus() {
    if (carousel && carousel->level > 1) {
        carousel->minus();
        return;
    }
    const int was = page;
    prevpage();
    // prevpage has selected place 1, but stepping back should arrive at the end: place 4 on a page
    // of four. If the page did not change, this screen has none before it and the selection stays.
    if (carousel && page != was) carousel->level = filled();
}

void levelpages::show() {
    if (pages_.empty()) return;
    const Page& p = pages_[static_cast<std::size_t>(page)];
    if (pageTitle) {
        // Pages of one kind are counted together: the project's, the dropped-in ones, My music.
        auto kindOf = [](const Page& q) {
            // music is tested first because an empty music page has no card to tell its kind by.
            return q.music ? 2 : !q.cards.empty() && q.cards.front().droppedIn ? 1 : 0;
        };
        const int kind = kindOf(p);
        int first = 0, count = 0;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (kindOf(pages_[i]) != kind) continue;
            if (!count) first = static_cast<int>(i);
            ++count;
        }
        const char* names[] = {"Levels ", "Your levels ", "My music "};
        // With two project pages and then one dropped-in page, the third page has first 2 and
        // count 1 and reads "Your levels 1 / 1". This relies on build laying pages of one kind
        // side by side.
        pageTitle->text =
            std::string(names[kind]) + std::to_string(page - first + 1) + " / " + std::to_string(count);
    }
    if (nextButton) nextButton->SetActive(page < lastPage());
    if (prevButton) prevButton->SetActive(page > first_);
    if (p.own || !carousel) return;
    Project* project = Engine::current() ? Engine::current()->project() : nullptr;
    mapcontroller& m = *carousel;
    int* scenes[] = {&m.scene1, &m.scene2, &m.scene3, &m.scene4};
    Color* colours[] = {&m.col1, &m.col2, &m.col3, &m.col4};
    AudioSource* songs[] = {m.as1.get(), m.as2.get(), m.as3.get(), m.as4.get()};
    Text* titles[] = {title1.get(), title2.get(), title3.get(), title4.get()};
    RecordCard* records[] = {record1.get(), record2.get(), record3.get(), record4.get()};
    // The places hold scene indexes: a project level's is looked up by name, while a dropped-in
    // level's comes from adding its scene to the project.
    for (std::size_t k = 0; k < 4; ++k) {
        // A place the page has no level for leads back here.
        const LevelCard* c = k < p.cards.size() ? &p.cards[k] : nullptr;
        *scenes[k] = !c             ? scene().buildIndex()
                     : c->droppedIn ? project->addScene(c->name, c->scene)
                                    : project->indexOf(c->sceneName);
        // A place without a level keeps the colour it had.
        if (c) *colours[k] = c->color;
        if (titles[k]) titles[k]->text = c ? c->name : "";
        if (RecordCard* r = records[k]) {
            r->LevelID = c ? c->levelId : -1;
            r->hasCrowns = c && c->hasCrowns;
            r->show();
        }
        if (AudioSource* s = songs[k]) {
            // A preview that fails to load costs its place the song; the remaining places are
            // still filled.
            std::shared_ptr<AudioClip> clip;
            try {
                if (c && !c->preview.empty()) clip = AudioClip::load(c->preview);
            } catch (const std::exception& e) {
                Log::warning("level '" + c->name + "': its preview song: " + e.what());
            }
            // Set even when null, so that an empty place does not keep the song of the page
            // before.
            s->setClip(clip);
            s->setLoop(true);
            if (clip) s->Play();
        }
    }
}

} // namespace lr::game
