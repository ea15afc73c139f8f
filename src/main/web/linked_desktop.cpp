// The page has no module to load: the desktop player is linked into the program itself.
#include "main/desktop_loader.h"

namespace fs = std::filesystem;

std::vector<fs::path> desktopModuleCandidates(const fs::path&) { return {}; }

std::unique_ptr<lr::DesktopDriver> loadDesktopDriver(const fs::path&) {
    return std::unique_ptr<lr::DesktopDriver>(linerunner_desktop_driver());
}
