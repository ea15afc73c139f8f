/*
 * Reads level.yaml from a level folder and turns it into a result only when the difficulty is a
 * known name, the tempo is a scalar and the level id is a whole number. A missing file, a parse
 * error or a bad value all end as nothing.
 */
#include "game/music/song_level_file.h"

#include <charconv>
#include <string>

#include "platform/scene/yaml_document.h"

namespace lr::game::music {

std::optional<SongLevelFile> readSongLevelFile(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path file = folder / "level.yaml";
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    try {
        const YamlDocument doc = YamlDocument::parseFile(file, "level file");
        const YamlNode root = doc.root();
        const std::optional<Difficulty> d = difficultyNamed(std::string(root.get("difficulty").scalar()));
        const std::string_view id = root.get("level").scalar();
        SongLevelFile level;
        auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), level.levelId);
        // The end check refuses trailing text: "12a" converts to 12 but stops before the a.
        if (!d || !root.get("tempo").isScalar() || error != std::errc() || end != id.data() + id.size())
            return std::nullopt;
        level.difficulty = *d;
        return level;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace lr::game::music
