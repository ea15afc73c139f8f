#include "main/desktop_loader.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFile = "linerunner-desktop.so";

std::string loaderError() {
    const char* why = dlerror();
    return why ? why : "no reason given";
}

} // namespace

std::vector<fs::path> desktopModuleCandidates(const fs::path& binaryDir) {
    if (binaryDir.empty()) return {};
    return {binaryDir / kModuleFile, (binaryDir / LR_DESKTOP_MODULE_DIR / kModuleFile).lexically_normal()};
}

std::unique_ptr<lr::DesktopDriver> loadDesktopDriver(const fs::path& binaryDir) {
    std::string tried;
    for (const fs::path& file : desktopModuleCandidates(binaryDir)) {
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            continue;
        }
        // Never closed: the engine keeps pointers into it (the audio backend, the log's sinks)
        // until the process ends. RTLD_NOW: a module that does not fit this binary fails here,
        // with the symbol it lacks, not in the middle of a game.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw DesktopModuleError("cannot load the desktop player " + file.string() + ": " +
                                     loaderError());
        using Entry = lr::DesktopDriver* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, lr::kDesktopDriverEntry));
        if (!entry)
            throw DesktopModuleError("cannot load the desktop player " + file.string() + ": " +
                                     loaderError());
        return std::unique_ptr<lr::DesktopDriver>(entry());
    }
    throw DesktopModuleError(
        "the desktop player (" + std::string(kModuleFile) + ") is missing; looked in " +
        (tried.empty() ? std::string("no place: the binary's folder is unknown") : tried));
}
