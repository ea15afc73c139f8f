#include "game/frontend/turn_keys.h"

#include <utility>

#include "game/frontend/keyboard_menu.h"
#include "platform/core/time.h"
#include "platform/input/turn_input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/turn_binding.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(TurnKeys)

void TurnKeys::describe(TypeBuilder<TurnKeys>& t) {
    t.field(LR_FIELD(label))
        .means("Label naming the bound turn keys, or asking for a key while listening")
        .field(LR_FIELD(menu))
        .means("The screen's keyboard menu, quiet while listening")
        .op("Listen", &TurnKeys::Listen);
}

void TurnKeys::Listen() {
    slotsLeft_ = 2;
    skipNext_ = true;
    if (menu) menu->setEnabled(false);
}

void TurnKeys::Update() {
    const long frame = Time::frameCount();
    // The first step after Listen sees the input of the press that began it (a click starts the
    // frame, an Enter is this frame's): none of it is a key to bind.
    if (slotsLeft_ > 0 && !std::exchange(skipNext_, false) && !Input::frame().codesDown.empty())
        take(Input::frame().codesDown.front());
    if (wakeMenuAt_ >= 0 && frame >= wakeMenuAt_) {
        if (menu) menu->setEnabled(true);
        wakeMenuAt_ = -1;
    }
    showBinding();
}

// The first key replaces both bindings, so a player who wants one key presses it twice.
void TurnKeys::take(int code) {
    PrefStore& store = PrefStore::instance();
    if (code == inputCode(Key::Escape)) {
        slotsLeft_ = 0;
    } else if (slotsLeft_ == 2) {
        store.setInt(kTurnKey1, code);
        store.setInt(kTurnKey2, 0);
        --slotsLeft_;
    } else {
        if (code != turnKey(1)) store.setInt(kTurnKey2, code);
        --slotsLeft_;
    }
    if (slotsLeft_ == 0) wakeMenuAt_ = Time::frameCount() + 1;
}

void TurnKeys::showBinding() {
    if (!label) return;
    if (listening()) {
        label->text = "Press a key or a button...";
        return;
    }
    std::string names;
    for (int slot : {1, 2})
        if (const int code = turnKey(slot)) names += (names.empty() ? "" : " + ") + inputCodeName(code);
    label->text = "Turn keys: " + (names.empty() ? std::string("-") : names);
}

} // namespace lr::game
