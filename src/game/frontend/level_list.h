#pragma once
// The levels the level select offers, as data: the project's list (`levels:` in project.yaml,
// each {name, scene, preview, color}) and then the levels a player or author drops into
// $XDG_DATA_HOME/linerunner/levels/ (a folder each, with its scene, its song and a `level.yaml`
// of {name, scene, song, color}). A dropped-in level is checked before it is offered; a broken
// one is skipped with a message naming what is wrong. What a card's record is stored under comes
// from the level's scene. docs/authoring.md.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lr::game {

struct LevelCard {
    std::string name;
    std::filesystem::path scene;   // the scene file
    std::filesystem::path preview; // the preview song; empty for none
    Color color{0.2f, 0.2f, 0.3f, 1};
    bool droppedIn = false; // from the levels folder, on a page of its own
    std::string sceneName;  // the project's name for the scene (project levels)
    int levelId = -1;       // the number its record is stored under; -1 when its scene keeps none
    bool hasCrowns = false; // its scene has crowns to collect
};

struct LevelList {
    std::vector<LevelCard> cards;     // the project's, then the dropped-in ones
    std::vector<std::string> skipped; // one message a level that is not offered
};

// `projectFile`: the project.yaml; `dropFolder`: the levels folder (none when empty).
LevelList readLevelList(const std::filesystem::path& projectFile, const std::filesystem::path& dropFolder);

// $XDG_DATA_HOME/linerunner/levels (else ~/.local/share/linerunner/levels); empty without a home.
std::filesystem::path droppedLevelsFolder();

} // namespace lr::game
