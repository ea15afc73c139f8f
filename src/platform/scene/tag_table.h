#pragma once
// Tags are interned: an object holds a pointer into one process-wide table of tag strings, a word
// where a string was four, and two objects carry the same tag exactly when they hold the same
// pointer. Entries are never freed, so a tag pointer stays valid for the whole process; a game
// uses a handful of tags.
#include <string>
#include <string_view>

namespace lr {

using Tag = const std::string*;

// The table's entry for `tag`, added on first use. It takes a lock, so the table stays sound
// whichever thread asks (scene files are parsed off the main thread).
Tag internTag(std::string_view tag);
// The entry for `tag` if some object ever carried it, else null: a look-up that adds nothing.
Tag findTag(std::string_view tag);
// "Untagged", what a new object carries.
Tag untaggedTag();

} // namespace lr
