#pragma once
// The player's turn keys: two input codes (turn_input.h) in the preference store, "TurnKey1"
// (Space unless the player chose another) and "TurnKey2" (none unless chosen). A frame's input
// comes to the game with `turn` set when either went down, whatever the level, as the pointer
// and a gamepad's A button always do.
#include <string_view>

#include "platform/input/input.h"

namespace lr {

inline constexpr std::string_view kTurnKey1 = "TurnKey1", kTurnKey2 = "TurnKey2";

// The two bound codes as the store holds them; 0 binds nothing.
int turnKey(int slot); // slot 1 or 2
InputFrame withTurnBinding(InputFrame frame);

} // namespace lr
