#pragma once
// `linerunner play`: the game in a window; where there is no display, a headless play of the
// chosen scene from its input script that prints the result.
#include <iosfwd>
#include <string>

struct PlayOptions {
    std::string project;
    std::string scene;
    std::string input;
    long frames = 0;
    std::string screenshot;
    std::string prefs;
};

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);
