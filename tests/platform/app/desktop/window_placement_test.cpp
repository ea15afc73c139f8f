// The window as the player left it: size, position and full screen kept in the store and given
// back, within what the displays can show.
#include "platform/app/desktop/window_placement.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/app/desktop/window.h"
#include "platform/prefs/pref_store.h"

namespace lr {
namespace {

SDL_Rect firstDisplay() {
    SDL_Rect display{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GetDisplayUsableBounds(0, &display);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return display;
}

class WindowPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        store.openInMemory();
    }
    PrefStore store;
};

TEST_F(WindowPlacementTest, NothingStoredKeepsTheDefaultWindow) {
    WindowOptions o;
    restorePlacement(store, o);
    const SDL_Rect display = firstDisplay(); // a display smaller than the default still holds it
    EXPECT_EQ(o.width, std::min(1280, display.w));
    EXPECT_EQ(o.height, std::min(720, display.h));
    EXPECT_FALSE(o.x || o.y);
    EXPECT_FALSE(o.fullScreen);
}

TEST_F(WindowPlacementTest, TheStoredWindowIsRestoredAndItsChangesStored) {
    store.setInt("WindowWidth", 640), store.setInt("WindowHeight", 360);
    store.setInt("WindowX", 30), store.setInt("WindowY", 40);
    WindowOptions o;
    o.hidden = true, o.vSyncCount = 0;
    restorePlacement(store, o);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.x, 30);
    EXPECT_EQ(o.y, 40);

    Window window(o);
    SDL_SetWindowSize(window.handle(), 700, 400);
    SDL_SetWindowPosition(window.handle(), 50, 60);
    rememberPlacement(store, window.frame());
    EXPECT_EQ(store.getInt("WindowWidth"), 700);
    EXPECT_EQ(store.getInt("WindowHeight"), 400);
    EXPECT_EQ(store.getInt("WindowX"), 50);
    EXPECT_EQ(store.getInt("WindowY"), 60);
    EXPECT_EQ(store.getInt("FullScreen", -1), 0);

    // Full screen is remembered, and the window's own size is kept for when it comes back.
    window.setFullScreen(true);
    ASSERT_TRUE(window.fullScreen());
    rememberPlacement(store, window.frame());
    EXPECT_EQ(store.getInt("FullScreen"), 1);
    EXPECT_EQ(store.getInt("WindowWidth"), 700);
    WindowOptions next;
    restorePlacement(store, next);
    EXPECT_TRUE(next.fullScreen);
}

TEST_F(WindowPlacementTest, APlaceNoDisplayShowsIsDroppedAndASizeTooLargeShrunk) {
    store.setInt("WindowWidth", 99999), store.setInt("WindowHeight", 99999);
    store.setInt("WindowX", -50000), store.setInt("WindowY", 70000);
    WindowOptions o;
    restorePlacement(store, o);
    EXPECT_FALSE(o.x || o.y);
    const SDL_Rect display = firstDisplay();
    EXPECT_LE(o.width, display.w);
    EXPECT_LE(o.height, display.h);
    // And a size below any use is raised to the smallest window the game lays out.
    store.setInt("WindowWidth", 1), store.setInt("WindowHeight", 0);
    restorePlacement(store, o);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 180);
}

// A window manager puts the frame where the window asks to be and reports the inside, lower by the
// title bar: start after start, the window opens where the player left it, not lower each time.
TEST_F(WindowPlacementTest, TheFrameStaysPutFromStartToStart) {
    const FrameBorders borders{22, 1};
    store.setInt("WindowWidth", 800), store.setInt("WindowHeight", 450);
    store.setInt("WindowX", 100), store.setInt("WindowY", 120);
    for (int start = 0; start < 3; ++start) {
        WindowOptions o;
        restorePlacement(store, o);
        ASSERT_TRUE(o.x && o.y);
        EXPECT_EQ(*o.x, 100);
        EXPECT_EQ(*o.y, 120);
        rememberPlacement(store,
                          frameAround(*o.x + borders.left, *o.y + borders.top, o.width, o.height, borders));
    }
    EXPECT_EQ(store.getInt("WindowWidth"), 800);
}

} // namespace
} // namespace lr
