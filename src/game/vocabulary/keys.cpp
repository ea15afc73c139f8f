/*
 * Appends a level number to a key word, unpadded and unseparated.
 */
#include "game/vocabulary/keys.h"

namespace lr::game {

std::string levelKey(std::string_view word, int level) {
    std::string key(word);
    key += std::to_string(level);
    return key;
}

} // namespace lr::game
