#pragma once
// `linerunner play --from-beat N` and `--from-crown K`: the level is played by its finish script,
// at the fixed frame time and without drawing, up to that beat (or until the line has passed
// crown K), and the player goes on from there, with the line where the course runs then.
#include <filesystem>
#include <functional>

namespace lr {
class Engine;
}

struct FastForward {
    double beat = -1; // from this beat ...
    int crown = 0;    // ... or from just past this crown (from 1)
};

// The hook the player calls before its first frame. `scene` is the level's file: its finish
// script (NAME-finish.txt) and, for a beat, its course description (NAME.course.yaml) are found
// beside it. Throws std::runtime_error naming what is missing.
std::function<void(lr::Engine&)> fastForwardHook(const FastForward& to, const std::filesystem::path& scene);
