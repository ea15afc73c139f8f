/*
 * Reads and writes whole text files through PlainFile, finds the game's data folder, maps drive
 * paths into it and passes output lines to a sink or std::cout. windowsPathOnThisSystem() builds
 * on dataFolder() and works on the text of the path alone: it creates no folder and does not check
 * that the result exists. Failed reads and writes and unusable paths come out as ServiceError,
 * while Exists() answers false when the path cannot be examined.
 */
#include "platform/os/text_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/core/plain_file.h"
#include "platform/core/service_error.h"

namespace lr {

namespace fs = std::filesystem;

bool TextFile::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

void TextFile::CreateWithLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::string why;
    PlainFile out = PlainFile::create(file, why);
    if (!out) throw ServiceError("cannot create " + file.string() + ": it " + why);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    // The file counts as written only once close() has succeeded too.
    if (!out.write(text) || !out.close())
        throw ServiceError("cannot write " + file.string() + ": " + std::strerror(errno));
}

std::vector<std::string> TextFile::ReadLines(const fs::path& file) {
    // Only a plain file: a device or pipe at the path might never end, and a link could show
    // another file's lines.
    std::string why;
    PlainFile in = PlainFile::read(file, why);
    if (!in) throw ServiceError("cannot read " + file.string() + ": it " + why);
    std::string text;
    if (!in.readAll(text)) throw ServiceError("cannot read " + file.string() + ": " + std::strerror(errno));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a terminator still counts: "a\nb" gives two lines and "a\n" gives
        // one. When no '\n' is left, `end` is the size and `at` moves past it, which ends the
        // loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a file written on Windows
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

fs::path dataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "linerunner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "linerunner";
    throw ServiceError("neither XDG_DATA_HOME nor HOME is set, so the game has no data folder");
}

fs::path windowsPathOnThisSystem(const std::string& windowsPath) {
    const bool onDrive = windowsPath.size() >= 3 &&
                         std::isalpha(static_cast<unsigned char>(windowsPath[0])) && windowsPath[1] == ':' &&
                         windowsPath[2] == '\\';
    if (!onDrive) throw ServiceError("'" + windowsPath + "' is not a path on a drive");
    // The letter is lower-cased so that "C:\" and "c:\" lead to the same folder.
    fs::path out =
        dataFolder() /
        (std::string("drive_") + static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0]))));
    std::size_t from = 3;
    while (from <= windowsPath.size()) {
        const std::size_t to = std::min(windowsPath.find_first_of("\\/", from), windowsPath.size());
        const std::string part = windowsPath.substr(from, to - from);
        // Any ".." part is refused, even in "c:\a\..\b", which would stay on the drive. Empty and
        // "." parts are dropped, so "c:\a\\.\b" gives drive_c/a/b.
        if (part == "..") throw ServiceError("'" + windowsPath + "' climbs out of its drive");
        if (!part.empty() && part != ".") out /= part;
        from = to + 1;
    }
    return out;
}

void StandardOutput::WriteLine(const std::string& line) {
    if (sink_)
        sink_(line);
    else
        std::cout << line << '\n' << std::flush;
}

} // namespace lr
