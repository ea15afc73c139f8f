#pragma once
// The window as the player left it, kept in the preference store: its size and the position of
// its frame ("WindowWidth", "WindowHeight", "WindowX", "WindowY", in screen units) and whether it
// was full screen ("FullScreen": 1 or 0). A size no display holds any more is shrunk to fit, and a
// position no display shows is dropped, so the window opens centred instead of out of sight.
//
// A window manager puts a new window's frame (title bar and borders) where the window asks to be,
// and reports the inside of the frame as the window's position. The position kept is therefore
// the frame's, the window's own position less the borders: kept as the window's own, the window
// would open lower by the title bar's height at every start.
namespace lr {

class PrefStore;
struct WindowOptions;

// The window as it stands: the frame's top left corner, the window's size without the frame.
struct WindowFrame {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;
};

// The borders of a window manager's frame around the window, in screen units.
struct FrameBorders {
    int top = 0, left = 0;
};

// The frame of a window whose inside stands at (x, y) and is width x height.
WindowFrame frameAround(int x, int y, int width, int height, FrameBorders borders);

// Fills `options` from the store; what the store does not hold keeps the options' defaults.
void restorePlacement(PrefStore& store, WindowOptions& options);
// Once a frame: stores the window's state. The size and position are kept only for a window that
// is not full screen, so leaving full screen gives back the window the player had.
void rememberPlacement(PrefStore& store, const WindowFrame& frame);

} // namespace lr
