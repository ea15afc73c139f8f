#pragma once
// `linerunner play`: the game in a window (docs/desktop.md). With no display it draws on SDL's
// offscreen driver when a screenshot is asked for, and otherwise plays the scene headless from
// its input script and prints the result. A scene file given by itself plays with the scene list
// of the project that lists it, or else as a list of one.
// Without --project or a scene file the game's content is looked for beside the binary, in the
// installed tree and in the XDG data folders (platform/app/content_dir.h).
#include <iosfwd>
#include <optional>
#include <string>

struct PlayOptions {
    std::string file; // a scene file to play on its own, instead of a project's scene
    std::string project;
    std::string scene;
    std::string input;
    long frames = 0;
    std::string screenshot;
    std::string stats;          // a JSON line of costs for every frame drawn, unpaced
    std::optional<int> quality; // the quality level to start at, 0..5
    std::string prefs;
    std::optional<std::string> onlineBase;
    std::string log;         // the session's log lines as JSON Lines
    std::string record;      // the run of the last scene played, as an input script of times
    bool verbose = false;    // information lines and the libraries' messages on the terminal too
    bool watchFiles = false; // reload the scene when its files change (scene_watch.h)
    double fromBeat = -1;    // start the level at this beat (fast_forward.h) ...
    int fromCrown = 0;       // ... or just past this crown
};

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);
