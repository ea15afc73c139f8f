#include "platform/core/xdg.h"

#include <cstdlib>
#include <string>

namespace lr::xdg {
namespace fs = std::filesystem;
namespace {

fs::path homeOr(const char* variable, const char* underHome) {
    if (const char* v = std::getenv(variable); v && fs::path(v).is_absolute()) return v;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / underHome;
    return {};
}

} // namespace

fs::path dataHome() { return homeOr("XDG_DATA_HOME", ".local/share"); }
fs::path stateHome() { return homeOr("XDG_STATE_HOME", ".local/state"); }
fs::path cacheHome() { return homeOr("XDG_CACHE_HOME", ".cache"); }

std::vector<fs::path> dataDirs() {
    std::vector<fs::path> dirs;
    const char* v = std::getenv("XDG_DATA_DIRS");
    const std::string list = v && *v ? v : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const fs::path dir = list.substr(start, end - start);
        if (dir.is_absolute()) dirs.push_back(dir);
        start = end + 1;
    }
    return dirs;
}

} // namespace lr::xdg
