#include "platform/app/desktop/player.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ostream>

#include "platform/app/desktop/play_session.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>

#include "platform/prefs/pref_store.h"
#endif

namespace lr {

std::string probeVideoDriver(bool offscreenWhenNoDisplay) {
    // Unless the user chose a driver, only a display counts: SDL would otherwise settle on the
    // offscreen one by itself, and Wayland's library complains where no compositor runs.
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!chosen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    std::getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (chosen || !offscreenWhenNoDisplay) return {};
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver;
}

#ifdef __EMSCRIPTEN__
namespace {

// In the page the browser draws the frames: the session outlives playInWindow, one step for each
// animation frame, and the page hears how the run ended through Module.linerunnerEnded.
struct PageRun {
    std::unique_ptr<PlaySession> session;
    long long written = 0;
};

PageRun& pageRun() {
    static PageRun run;
    return run;
}

// Copies the data folder to the browser's IndexedDB whenever the store has written a change.
void flushStore() {
    const long long written = PrefStore::instance().changesWritten();
    if (written == pageRun().written) return;
    pageRun().written = written;
    EM_ASM({
        if (Module.linerunnerFlush) Module.linerunnerFlush();
    });
}

void endPageRun(int code) {
    emscripten_cancel_main_loop();
    pageRun().session.reset();
    PrefStore::instance().close();
    flushStore();
    EM_ASM(
        {
            if (Module.linerunnerEnded) Module.linerunnerEnded($0);
        },
        code);
}

void pageFrame() {
    try {
        const bool done = pageRun().session->step();
        flushStore();
        if (!done) return;
        pageRun().session->finish();
        endPageRun(0);
    } catch (const std::exception& e) {
        std::cerr << "linerunner play: " << e.what() << "\n";
        endPageRun(2);
    }
}

} // namespace
#endif

int playInWindow(const PlayerOptions& o, std::ostream& err) {
    try {
#ifdef __EMSCRIPTEN__
        pageRun().session = std::make_unique<PlaySession>(o);
        pageRun().written = PrefStore::instance().changesWritten();
        emscripten_set_main_loop(pageFrame, 0, false);
#else
        PlaySession session(o);
        while (!session.step()) {
        }
        session.finish();
#endif
        return 0;
    } catch (const std::exception& e) {
        err << "linerunner play: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lr
