/*
 * Turns the stored window placement into startup options and writes the live frame back under the
 * same keys. Restoring applies the stored values first and then checks them against the displays
 * attached now. Remembering leaves the geometry alone in full screen, so the last windowed size
 * and position survive it.
 */
#include "platform/app/desktop/window_placement.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/app/desktop/window.h"
#include "platform/prefs/pref_store.h"

namespace lr {
namespace {

constexpr int kMinWidth = 320, kMinHeight = 180;

// Keeps the asked size within the largest display and the position on one of them.
void fitToDisplays(WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    int widest = 0, tallest = 0;
    // A position missing either coordinate counts as shown, so the reset below passes it by.
    bool shown = !o.x || !o.y;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
        widest = std::max(widest, r.w), tallest = std::max(tallest, r.h);
        // Enough of the title bar on the display to grab it.
        if (o.x && o.y && *o.x + 64 > r.x && *o.x < r.x + r.w - 64 && *o.y >= r.y - 8 &&
            *o.y < r.y + r.h - 32)
            shown = true;
    }
    // `widest` is still 0 when no display gave its bounds; the size then stays as asked instead of
    // shrinking to 0.
    if (widest > 0) o.width = std::min(o.width, widest), o.height = std::min(o.height, tallest);
    if (!shown) o.x.reset(), o.y.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

void restorePlacement(PrefStore& store, WindowOptions& o) {
    if (store.hasKey("WindowWidth") && store.hasKey("WindowHeight")) {
        o.width = std::max(kMinWidth, store.getInt("WindowWidth"));
        o.height = std::max(kMinHeight, store.getInt("WindowHeight"));
    }
    if (store.hasKey("WindowX") && store.hasKey("WindowY"))
        o.x = store.getInt("WindowX"), o.y = store.getInt("WindowY");
    o.fullScreen = store.getInt("FullScreen") == 1;
    // Comes after the minimums, so a display smaller than 320 x 180 still has the last word.
    fitToDisplays(o);
}

WindowFrame frameAround(int x, int y, int width, int height, FrameBorders borders) {
    // An inside at (104, 130) with borders of 4 left and 30 top gives a frame at (100, 100).
    return {x - borders.left, y - borders.top, width, height, false};
}

void rememberPlacement(PrefStore& store, const WindowFrame& frame) {
    store.setInt("FullScreen", frame.fullScreen ? 1 : 0);
    if (frame.fullScreen || frame.width <= 0 || frame.height <= 0) return;
    store.setInt("WindowX", frame.x), store.setInt("WindowY", frame.y);
    store.setInt("WindowWidth", frame.width), store.setInt("WindowHeight", frame.height);
}

} // namespace lr
