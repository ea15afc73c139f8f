/*
 * Makes test songs by running the songsynth program, which is looked for beside the runner, and
 * reads back the grid it wrote. synthSong puts the song's path before the other options, then
 * picks the times out of the JSON by searching its text, so the helpers depend on its exact
 * spacing. Ask haveSongsynth first, because a program that cannot run fails the calling test.
 */
#include "game/music/synth_song.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "support/run_process.h"

namespace lr::test {
namespace {

std::string songsynth() { return (std::filesystem::path(LR_RUNNER).parent_path() / "songsynth").string(); }

// Reads up to the first closing bracket, so it suits flat lists of numbers. A missing name and an
// empty list both give an empty result.
std::vector<double> listNamed(const std::string& text, const std::string& name) {
    std::vector<double> out;
    auto at = text.find("\"" + name + "\": [");
    if (at == std::string::npos) return out;
    at = text.find('[', at) + 1;
    std::istringstream list(text.substr(at, text.find(']', at) - at));
    for (std::string item; std::getline(list, item, ',');)
        out.push_back(std::stod(item));
    return out;
}

// The times of the sections' starts: every "time" in the sections list.
std::vector<double> sectionTimes(const std::string& text) {
    std::vector<double> out;
    // Without a "sections" key, at is npos and the inner search ends the loop at once.
    for (auto at = text.find("\"sections\""); (at = text.find("\"time\": ", at)) != std::string::npos;) {
        // Steps over the 8 characters of the key, colon and space to the number.
        at += 8;
        out.push_back(std::stod(text.substr(at)));
    }
    return out;
}

} // namespace

bool haveSongsynth() { return std::filesystem::exists(songsynth()); }

SynthSong synthSong(const std::filesystem::path& dir, const std::string& name,
                    std::vector<std::string> args) {
    SynthSong song;
    song.file = dir / name;
    args.insert(args.begin(), song.file.string());
    const ProcessResult r = runProcess(songsynth(), args);
    // EXPECT, as ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(std::filesystem::path(song.file).replace_extension(".beats.json"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    song.beats = listNamed(text, "beats");
    song.bars = listNamed(text, "bars");
    song.sections = sectionTimes(text);
    return song;
}

} // namespace lr::test
