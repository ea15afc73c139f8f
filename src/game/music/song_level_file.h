#pragma once
// What a level made from a song says of itself in its level.yaml beyond what every dropped-in
// level says: its difficulty and the LevelID its results are kept under. The level select tells
// the player's song levels apart by it.
#include <filesystem>
#include <optional>

#include "game/music/course_plan.h"

namespace lr::game::music {

struct SongLevelFile {
    Difficulty difficulty = Difficulty::normal;
    int levelId = 0;
};

// The level in `folder`, if it was made from a song; nothing for any other folder (or a level.yaml
// that cannot be read: the level list says what is wrong with it).
std::optional<SongLevelFile> readSongLevelFile(const std::filesystem::path& folder);

} // namespace lr::game::music
