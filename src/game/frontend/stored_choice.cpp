/*
 * Shows or hides a button's mark by comparing the button's value with the stored preference.
 */
#include "game/frontend/stored_choice.h"

#include "platform/prefs/pref_store.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(StoredChoice)

void StoredChoice::describe(TypeBuilder<StoredChoice>& t) {
    t.field(LR_FIELD(key))
        .means("Preference key that holds the choice")
        .field(LR_FIELD(value))
        .means("The value this button chooses")
        .field(LR_FIELD(fallback))
        .means("The choice in force while the key is missing")
        .field(LR_FIELD(mark))
        .means("Shown while this button's value is the one stored");
}

void StoredChoice::Update() {
    // Read again on each update, so when another button stores a new value the marks follow
    // without being told.
    if (mark) mark->SetActive(PlayerPrefs::GetInt(key, fallback) == value);
}

} // namespace lr::game
