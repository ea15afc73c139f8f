#pragma once
// `linerunner from-song FILE [--difficulty easy|normal|hard] [--out DIR] [--reference]`: a level
// laid on the beats of a song file, kept as a level folder and proved finishable, with the tempo,
// the beat count and the proof's result printed as JSON. With --progress, each step and how far it
// has got are reported on standard error as they go (the game's My music page reads them).
#include <filesystem>
#include <iosfwd>
#include <string>

namespace lr {

struct FromSongOptions {
    std::filesystem::path song;
    std::string difficulty = "normal";
    std::filesystem::path out; // default: the player's levels folder
    bool reference = false;    // refer to the song where it is instead of copying it
    bool progress = false;     // report the steps on `err` as they go: {"stage":"reading","done":0.42}
    int levelSelect = -1;      // the Levels buttons' build index; -1: the bundled game's My music page
};

// 0 when the level was made, 1 when the song gives none (with the reason on `err`), 2 on a bad argument.
int runFromSong(const FromSongOptions& options, std::ostream& out, std::ostream& err);

} // namespace lr
