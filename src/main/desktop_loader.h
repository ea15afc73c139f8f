#pragma once
// Loads the desktop player module (platform/app/desktop/desktop_module.h) for `play`: from beside
// the binary (the build tree, an unpacked game folder), else from the installed tree's
// lib/linerunner next to bin/. The module stays loaded until the process ends.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/app/desktop/desktop_module.h"

struct DesktopModuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The places looked at, in order, for a binary in `binaryDir`.
std::vector<std::filesystem::path> desktopModuleCandidates(const std::filesystem::path& binaryDir);
// Throws DesktopModuleError naming the places tried when there is no module, or the file and
// the loader's reason when it cannot be loaded or has no entry point.
std::unique_ptr<lr::DesktopDriver> loadDesktopDriver(const std::filesystem::path& binaryDir);
