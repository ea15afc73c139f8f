// The browser has no desktop portal: the chooser says so at once, and the game offers its own list.
#include "platform/os/file_chooser.h"

namespace lr {

FileChooser::FileChooser(FileChoice) {
    finish(State::unavailable, {}, "no desktop file chooser in the browser");
}

FileChooser::~FileChooser() = default;

} // namespace lr
