#pragma once
// The desktop player as the command line reaches it. Everything in the desktop/ folders builds
// into the module linerunner-desktop.so, which `play` loads at run time (src/main/desktop_loader.h),
// so every other command starts without SDL, OpenGL ES, OpenAL and the fonts. The module holds no
// engine of its own: it runs on the engine of the program that loaded it (docs/desktop.md).
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/app/desktop/player.h"

namespace lr {

class DesktopDriver {
  public:
    virtual ~DesktopDriver() = default;
    // Keeps the libraries' own messages off the terminal while the driver lives, handing them to
    // `note` (quiet_libraries.h). Call it before anything else when it is wanted.
    virtual void quietLibraries(std::function<void(std::string_view)> note) = 0;
    // As probeVideoDriver() and playInWindow() in player.h.
    virtual std::string probeVideoDriver(bool offscreenWhenNoDisplay) = 0;
    virtual int playInWindow(const PlayerOptions& options, std::ostream& err) = 0;
};

// The name of the module's entry point below, for dlsym.
inline constexpr const char* kDesktopDriverEntry = "linerunner_desktop_driver";

} // namespace lr

// The module's one entry point: a new driver, owned by the caller.
extern "C" lr::DesktopDriver* linerunner_desktop_driver();
