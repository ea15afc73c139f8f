#pragma once
// What a label shows: its text in the language the player chose (the project's text tables,
// text_tables.h, under the preference key they name). Nothing is read from a store that is not
// open, so a text is shown as written until the game opens its store.
#include <string>
#include <string_view>

namespace lr {

std::string shownText(std::string_view text);

} // namespace lr
