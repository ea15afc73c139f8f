/*
 * Finds the user's and the system's folders from environment variables, with fallbacks under HOME
 * or at fixed system paths. Nothing here creates a folder or checks that one exists, and an empty
 * path means that no answer was found. musicDir passes the user-dirs file line by line to
 * userDirLine and takes the first line that yields a folder.
 */
#include "platform/core/xdg.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace lr::xdg {
namespace fs = std::filesystem;
namespace {

fs::path homeOr(const char* variable, const char* underHome) {
    // An unset, empty or relative value falls through to HOME.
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
    // On the last entry end is the list's size, so start moves past it and the loop ends. Empty
    // and relative entries are dropped: "/a:rel::/b" gives /a and /b.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const fs::path dir = list.substr(start, end - start);
        if (dir.is_absolute()) dirs.push_back(dir);
        start = end + 1;
    }
    return dirs;
}

fs::path userDirLine(const std::string& line, const std::string& name, const fs::path& home) {
    const std::string head = name + "=\"";
    // The name must open the line, so comments and indented lines yield nothing.
    if (line.rfind(head, 0) != 0) return {};
    const std::size_t end = line.find('"', head.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(head.size(), end - head.size());
    // With home /home/p, "$HOME/Music" becomes "/home/p" + "/Music"; 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return {};
        value = home.string() + value.substr(5);
    }
    const fs::path dir = value;
    return dir.is_absolute() ? dir.lexically_normal() : fs::path{};
}

fs::path musicDir() {
    if (const char* v = std::getenv("XDG_MUSIC_DIR"); v && fs::path(v).is_absolute()) return v;
    const char* homeVar = std::getenv("HOME");
    const fs::path home = homeVar && *homeVar ? fs::path(homeVar) : fs::path{};
    const fs::path config = homeOr("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        // When the file is missing the first getline fails, and the fallback below is used.
        std::ifstream in(config / "user-dirs.dirs");
        for (std::string line; std::getline(in, line);)
            if (fs::path dir = userDirLine(line, "XDG_MUSIC_DIR", home); !dir.empty()) return dir;
    }
    return home.empty() ? fs::path{} : home / "Music";
}

} // namespace lr::xdg
