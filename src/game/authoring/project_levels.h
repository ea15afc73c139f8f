#pragma once
// Adding a level to a project: its scene to the scene list, its card to the list of levels the
// level select shows (`levels:` in project.yaml, docs/authoring.md). The file is edited as text,
// so its comments and order stay as the author wrote them.
#include <filesystem>
#include <string>

namespace lr::authoring {

struct LevelEntry {
    std::string name;           // the scene's name in the project, and the card's title
    std::string scene;          // the scene file, relative to the project folder
    std::string preview;        // the preview song, relative to the project folder
    float color[3] = {0, 0, 0}; // the card's background colour
};

// Appends the scene and the card. Throws std::runtime_error when the project has a scene of that
// name already, or the file cannot be written.
void addLevel(const std::filesystem::path& projectFile, const LevelEntry& level);

} // namespace lr::authoring
