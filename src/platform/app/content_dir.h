#pragma once
// Finding the game's content (the folder holding project.yaml) wherever the game was put: beside
// the binary (a build tree or an unpacked folder), in the installed tree next to bin/, then in
// the XDG data directories. LINERUNNER_DATA points elsewhere and is then the only place looked.
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace lr {

struct ContentNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The places looked at, in order, for a binary in `binaryDir`.
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& binaryDir);
// The first candidate holding project.yaml; throws ContentNotFound naming every place tried.
std::filesystem::path findContent(const std::filesystem::path& binaryDir);
// The folder of the running program (from /proc/self/exe); empty when the system cannot tell.
std::filesystem::path runningBinaryDir();

} // namespace lr
