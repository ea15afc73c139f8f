#pragma once
// A run of the headless runner inside the process, read back frame by frame: what the course tool
// and the level checker prove levels with.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lr::authoring {

struct Sample {
    std::string line; // the runner's JSON line for the frame
    // The watched value's text: a number, true/false, null, or [x, y, z].
    std::string value(const std::string& key) const;
    double number(const std::string& key) const;
    bool flag(const std::string& key) const { return value(key) == "true"; }
    std::pair<double, double> xz(const std::string& key) const;
};

// Every frame's sample, from index 1; throws std::runtime_error when the runner refuses the run.
std::vector<Sample> runTrace(const std::filesystem::path& scene, const std::filesystem::path& script,
                             long frames, const std::vector<std::string>& watches);

// "(x, z)" to three decimals.
std::string point(std::pair<double, double> p);

} // namespace lr::authoring
