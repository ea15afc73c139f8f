#pragma once
// One game in the window, a drawn frame at a time: the desktop player's loop calls step() until
// it returns true; the page calls it from the browser's animation frames.
#include <memory>
#include <optional>

#include "platform/app/desktop/desktop_app.h"
#include "platform/app/desktop/frame_stats.h"
#include "platform/app/desktop/player.h"
#include "platform/app/desktop/window.h"
#include "platform/render/desktop/renderer.h"
#include "platform/render/desktop/screenshot.h"

namespace lr {

class PlaySession {
  public:
    // Opens the window, the renderer and the sound and loads the first scene; throws as they do.
    explicit PlaySession(PlayerOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Runs the ticks due and draws one frame; true once the run is over (its frames done, the
    // window closed or the game quit). Call finish() then.
    bool step();
    // Keeps the last run, stops the engine and the sound and writes the screenshot, once.
    void finish();

  private:
    struct Run;
    void draw(bool last);

    PlayerOptions o_;
    Window window_;
    bool offscreen_;
    DesktopApp app_;
    Renderer renderer_;
    std::optional<FrameStats> stats_;
    std::optional<Picture> lastFrame_;
    std::unique_ptr<Run> run_;
};

} // namespace lr
