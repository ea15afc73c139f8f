#include "platform/os/text_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/core/service_error.h"

namespace lr {

namespace fs = std::filesystem;

bool TextFile::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

void TextFile::CreateWithLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw ServiceError("cannot create " + file.string() + ": " + std::strerror(errno));
    for (const std::string& line : lines)
        out << line << '\n';
    out.close();
    if (!out) throw ServiceError("cannot write " + file.string() + ": " + std::strerror(errno));
}

std::vector<std::string> TextFile::ReadLines(const fs::path& file) {
    // Only a plain file: a device or pipe at the path might never end.
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
        throw ServiceError("cannot read " + file.string() + ": not a plain file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ServiceError("cannot open " + file.string() + ": " + std::strerror(errno));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a file written on Windows
        lines.push_back(std::move(line));
    }
    if (in.bad()) throw ServiceError("cannot read " + file.string() + ": " + std::strerror(errno));
    return lines;
}

fs::path dataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
    fs::path out =
        dataFolder() /
        (std::string("drive_") + static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0]))));
    std::size_t from = 3;
    while (from <= windowsPath.size()) {
        const std::size_t to = std::min(windowsPath.find_first_of("\\/", from), windowsPath.size());
        const std::string part = windowsPath.substr(from, to - from);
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
