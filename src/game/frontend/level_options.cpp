/*
 * Counts presses of toggle buttons, stores the count and applies it in a level. A press raises the
 * state and stores it at once; Update then folds 2 back to 0 in memory but not in the store, so a
 * toggle switched off is stored as 2 while one never pressed reads 0. guideandautoplay reads two
 * stored toggles once, at its start, and takes both numbers as off.
 */
#include "game/frontend/level_options.h"

#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(changespite)
LR_DEFINE_COMPONENT(autoplaycontroller)
LR_DEFINE_COMPONENT(guideandautoplay)
LR_DEFINE_COMPONENT(gacha)
LR_DEFINE_COMPONENT(autoplayui)
LR_DEFINE_COMPONENT(bgcolor)

void gacha::describe(TypeBuilder<gacha>&) {}
void autoplayui::describe(TypeBuilder<autoplayui>&) {}
void bgcolor::describe(TypeBuilder<bgcolor>&) {}

namespace {
// A stored toggle hides its object when it reads 0 or 2; any other value leaves it alone.
bool hides(int stored) { return stored == 0 || stored == 2; }
} // namespace

void changespite::describe(TypeBuilder<changespite>& t) {
    t.field(LR_FIELD(button))
        .means("The toggle button whose picture changes")
        .field(LR_FIELD(tex1))
        .means("Picture for \"on\"")
        .field(LR_FIELD(tex2))
        .means("Picture for \"off\"")
        .field(LR_FIELD(texcount))
        .means("Toggle state: 1 on; 0 or 2 off")
        .field(LR_FIELD(butchange))
        .means("Preference key the toggle state is stored under")
        .op("buttonclick", &changespite::buttonclick);
}

void changespite::Start() { texcount = PlayerPrefs::GetInt(butchange, 0); }

// Sets the picture from the state on every frame: from 0, one press gives 1 and tex1, the next
// gives 2, which becomes 0 with tex2 in the same Update.
void changespite::Update() {
    if (texcount == 0) show(tex2);
    if (texcount == 2) {
        texcount = 0;
        show(tex2);
    }
    if (texcount == 1) show(tex1);
}

void changespite::buttonclick() {
    ++texcount;
    PlayerPrefs::SetInt(butchange, texcount);
}

// A button's picture is the Image on the button's own object.
void changespite::show(const std::shared_ptr<Texture>& picture) {
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<Image>()) image->sprite = picture;
}

void autoplaycontroller::describe(TypeBuilder<autoplaycontroller>& t) {
    t.field(LR_FIELD(select))
        .means("Autoplay toggle state: 1 on; 0 or 2 off")
        .op("autoplayselect", &autoplaycontroller::autoplayselect);
}

void autoplaycontroller::Start() { select = PlayerPrefs::GetInt(keys::autoplay, 0); }

void autoplaycontroller::Update() {
    // Without this fold the press after switching off would store 3 instead of 1.
    if (select == 2) select = 0;
}

void autoplaycontroller::autoplayselect() {
    ++select;
    PlayerPrefs::SetInt(keys::autoplay, select);
}

void guideandautoplay::describe(TypeBuilder<guideandautoplay>& t) {
    // The "auto" name is written out because auto is a C++ keyword, so the member has to be called
    // something else.
    t.field(LR_FIELD(autoplay))
        .means("The level's autoplay controls")
        .field(LR_FIELD(canvasautoplay))
        .means("Canvas of the autoplay controls")
        .field(LR_FIELD(guideline))
        .means("The level's guide line")
        .field("auto", &guideandautoplay::autoState)
        .means("Stored autoplay toggle, read at start")
        .field(LR_FIELD(guide))
        .means("Stored guide-line toggle, read at start");
}

void guideandautoplay::Start() {
    autoState = PlayerPrefs::GetInt(keys::autoplaybut, 0);
    guide = PlayerPrefs::GetInt(keys::guidelinesbut, 0);
    // Nothing stored reads as 0, so a player who has never pressed a toggle gets its objects
    // hidden.
    if (hides(guide) && guideline) guideline->SetActive(false);
    if (hides(autoState)) {
        if (autoplay) autoplay->SetActive(false);
        if (canvasautoplay) canvasautoplay->SetActive(false);
    }
}

} // namespace lr::game
