/*
 * Sets a frame's turn from the key bindings, which are read again on each call, so a changed
 * binding counts from the next frame converted.
 */
#include "platform/runtime/turn_binding.h"

#include "platform/input/turn_input.h"
#include "platform/prefs/pref_store.h"

namespace lr {

int turnKey(int slot) {
    PrefStore& store = PrefStore::instance();
    // With no store open, the defaults hold.
    if (!store.isOpen()) return slot == 1 ? inputCode(Key::Space) : 0;
    return slot == 1 ? store.getInt(kTurnKey1, inputCode(Key::Space)) : store.getInt(kTurnKey2, 0);
}

InputFrame withTurnBinding(InputFrame frame) {
    addKeyCodes(frame);
    applyTurnBinding(frame, turnKey(1), turnKey(2));
    return frame;
}

} // namespace lr
