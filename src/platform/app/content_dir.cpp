/*
 * Builds an ordered list of folders that may hold the game's content and picks the first with a
 * project.yaml. When none has one, the places tried go into the exception's message. An unknown
 * binary folder is passed as an empty path, which just leaves out the places beside the binary.
 */
#include "platform/app/content_dir.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/xdg.h"

namespace lr {
namespace fs = std::filesystem;

std::vector<fs::path> contentCandidates(const fs::path& binaryDir) {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("LINERUNNER_DATA"); chosen && *chosen) return {fs::path(chosen)};
    std::vector<fs::path> places;
    if (!binaryDir.empty()) {
        places.push_back(binaryDir / "content");
        // For a binary in /opt/game/bin this is /opt/game/share/linerunner.
        places.push_back(binaryDir.parent_path() / "share" / "linerunner");
    }
    if (const fs::path home = xdg::dataHome(); !home.empty()) places.push_back(home / "linerunner");
    for (const fs::path& dir : xdg::dataDirs())
        places.push_back(dir / "linerunner");
    return places;
}

fs::path findContent(const fs::path& binaryDir) {
    const std::vector<fs::path> places = contentCandidates(binaryDir);
    std::string tried;
    for (const fs::path& place : places) {
        std::error_code ec;
        // With an error code, a place that cannot be examined is passed over instead of ending the
        // search with an exception.
        if (fs::is_regular_file(place / "project.yaml", ec)) return place;
        tried += (tried.empty() ? "" : ", ") + place.string();
    }
    const bool chosen = places.size() == 1 && std::getenv("LINERUNNER_DATA");
    throw ContentNotFound(
        std::string(chosen ? "LINERUNNER_DATA names no folder holding project.yaml: "
                           : "cannot find the game's content (a folder holding project.yaml); looked in ") +
        tried + "; pass --project DIR or set LINERUNNER_DATA");
}

fs::path runningBinaryDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

} // namespace lr
