#pragma once
// The headless runner: plays a scene with a fixed frame time, an input script and a seed, and
// prints the watched values as JSON Lines. Same arguments, same bytes. docs/runner.md.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace lr {

struct RunOptions {
    std::filesystem::path sceneFile;  // either a scene file ...
    std::filesystem::path projectDir; // ... or a project and a scene in it
    std::string scene;                // build index or name
    long frames = 600;
    double dt = 1.0 / 60.0; // the tick
    // A display drawing this many frames a second runs the ticks due at each of its frames, as
    // the window does (0: one tick a display frame); each frame's length varies at random,
    // from the seed, by up to the jitter either way.
    double displayFps = 0;
    double displayJitterMs = 0;
    std::filesystem::path inputFile;
    std::vector<std::string> watches;
    long every = 1;
    std::filesystem::path prefsFile;
    unsigned long long seed = 1;
    std::filesystem::path logFile;
    std::optional<std::string> onlineBase; // else LINERUNNER_ONLINE_BASE, else the project's
    Log::Sink alsoLog;                     // gets every log line as well (the game's own log, for `play`)
};

// Returns the process exit code: 0 after the last frame, 2 on a bad argument, script line or
// scene file (with one message on `err`).
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

} // namespace lr
