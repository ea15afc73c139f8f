#pragma once
// The desktop player: runs the engine's frame loop in a window with the renderer, the OpenAL
// sound device and real input (keys, mouse, touch, window events), at the display's rate.
//
// On SDL's offscreen driver nobody watches or listens, so the run is made repeatable instead:
// a fixed frame time of 1/60 s, the virtual audio clock and seed 1, exactly as a headless run
// of the same scene and script (a screenshot of frame N shows what the runner sees at frame N).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/input_script.h"
#include "platform/scene/project.h"

namespace lr {

class Engine;

// The video driver to play on: the one SDL_VIDEODRIVER names, else the display's, else
// "offscreen" when `offscreenWhenNoDisplay` allows it; empty when there is none.
std::string probeVideoDriver(bool offscreenWhenNoDisplay);
inline bool isOffscreenDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

struct PlayerOptions {
    std::shared_ptr<Project> project;
    int sceneIndex = 0;
    InputScript script; // fed on top of the real input, frame by frame
    // A scripted run keeps the runner's fixed frame time of 1/60 s so the script's frames fall
    // where they fall in a headless run; on a display the frames are paced at 60 a second.
    bool scripted = false;
    long frames = 0;                  // 0 plays until the window closes or the game quits
    std::filesystem::path screenshot; // the last frame as a PNG, when set
    // Every frame drawn, unpaced (no vertical sync, no frame cap), with its costs on a JSON line
    // of this file (frame_stats.h), when set.
    std::filesystem::path stats;
    std::optional<int> quality; // the quality level to start at (0..5); else the game's default
    int width = 1280, height = 720;
    // The player's own window: its size, place and full screen come from the preference store
    // and go back to it as they change (window_placement.h). Off for runs nobody watches.
    bool rememberWindow = false;
    // The presses of the last scene that had any, as an input script of times, when set.
    std::filesystem::path record;
    // The last run of each scene, as `<folder>/<scene name>.txt`, when set (someone playing live).
    std::filesystem::path runsFolder;
    // Called before every frame, with the engine (live reload, scene_watch.h).
    std::function<void(Engine&)> beforeFrame;
};

// Returns the exit code: 0 when the run ended (window closed, game quit, frames done), 2 when
// the window, the renderer or the scene failed (with one message on `err`).
int playInWindow(const PlayerOptions& options, std::ostream& err);

} // namespace lr
