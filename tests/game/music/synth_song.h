#pragma once
// Songs with known beat grids for the music tests: made by the built songsynth, which writes the
// grid beside the song.
#include <filesystem>
#include <string>
#include <vector>

namespace lr::test {

struct SynthSong {
    std::filesystem::path file;
    std::vector<double> beats, bars, sections; // from NAME.beats.json
};

// Makes `name` in `dir` with songsynth's options; an empty file when songsynth is not built.
SynthSong synthSong(const std::filesystem::path& dir, const std::string& name, std::vector<std::string> args);

bool haveSongsynth();

} // namespace lr::test
