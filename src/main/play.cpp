#include "main/play.h"

#include <ostream>

#include "platform/runner/runner.h"

namespace {

// Three minutes of frames: longer than any bundled song.
constexpr long kHeadlessFrames = 3 * 60 * 60;

int playHeadless(const PlayOptions& o, std::ostream& out, std::ostream& err) {
    lr::RunOptions run;
    run.projectDir = o.project;
    run.scene = o.scene.empty() ? "0" : o.scene;
    run.inputFile = o.input;
    run.prefsFile = o.prefs;
    run.frames = o.frames > 0 ? o.frames : kHeadlessFrames;
    run.every = run.frames;
    run.watches = {"scene", "time"};
    err << "linerunner play: no display, playing headless\n";
    return lr::runHeadless(run, out, err);
}

}  // namespace

int runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) { return playHeadless(options, out, err); }
