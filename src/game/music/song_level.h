#pragma once
// A level from a song file: the song read and its beats found, a course planned on them for a
// difficulty and handed to the course tool, which lays it, proves it by its finish and crown
// scripts and writes it: an ordinary level folder (scene, song, scripts, course description,
// level.yaml). Nothing is stored when any step fails.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/music/course_plan.h"

namespace lr::game::music {

struct SongLevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The steps of making a level, in order.
enum class SongLevelStage { reading, findingBeats, laying, keeping };
// "reading", "beats", "laying", "keeping"; nothing for another name.
const char* nameOf(SongLevelStage stage);
std::optional<SongLevelStage> stageNamed(std::string_view name);

struct SongLevelRequest {
    std::filesystem::path song;
    Difficulty difficulty = Difficulty::normal;
    std::filesystem::path levels; // the folder the level's own folder goes into
    bool copySong = true;         // else the level refers to the song where it is
    std::optional<int>
        levelSelect; // where the level's Levels buttons go (a build index); none: no such buttons
    // Told as each step begins (with 0) and how far the reading has got (0 .. 1). It may throw
    // to stop the making: nothing is kept, and the exception goes on to the caller.
    std::function<void(SongLevelStage, double)> progress;
};

struct SongLevel {
    std::filesystem::path folder;
    std::filesystem::path scene;
    std::string title;
    double tempo = 0;
    double speed = 0; // the line's, units a second
    int beats = 0, bars = 0, sections = 0, turns = 0, crowns = 0;
    long finishFrame = 0;
    bool finished = false; // the proof run reached the finish
};

// Throws SongLevelError with what is wrong (a file that is not a song, no course to lay, a proof
// that failed).
SongLevel makeSongLevel(const SongLevelRequest& request);

// Removes what a making that was cut off (its process ended) left in `levels`: the folders it
// writes a level in before it is moved into place.
void removeUnfinished(const std::filesystem::path& levels);

// $XDG_DATA_HOME/linerunner/levels (empty when there is no data home).
std::filesystem::path playerLevelsFolder();

} // namespace lr::game::music
