#pragma once
// The window as the player left it, kept in the preference store: its size and position
// ("WindowWidth", "WindowHeight", "WindowX", "WindowY", in screen units) and whether it was full
// screen ("FullScreen": 1 or 0). A size no display holds any more is shrunk to fit, and a position
// no display shows is dropped, so the window opens centred instead of out of sight.
namespace lr {

class PrefStore;
class Window;
struct WindowOptions;

// Fills `options` from the store; what the store does not hold keeps the options' defaults.
void restorePlacement(PrefStore& store, WindowOptions& options);
// Once a frame: stores the window's state. The size and position are kept only for a window that
// is not full screen, so leaving full screen gives back the window the player had.
void rememberPlacement(PrefStore& store, const Window& window);

} // namespace lr
