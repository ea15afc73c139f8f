/*
 * Writes timestamped log lines to a file, moving older files to numbered names at construction and
 * again once the current one reaches its byte limit. Construction throws if the folder or file
 * cannot be made; a failed reopening later only drops lines.
 */
#include "platform/core/log_file.h"

#include <ctime>
#include <stdexcept>
#include <system_error>

namespace lr {
namespace fs = std::filesystem;
namespace {

std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

fs::path numbered(const fs::path& file, int n) { return file.string() + "." + std::to_string(n); }

} // namespace

LogFile::LogFile(const fs::path& folder, Limits limits) : path_(folder / kName), limits_(limits) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make the log folder " + folder.string() + ": " + ec.message());
    rotate();
    openFresh();
}

void LogFile::rotate() {
    std::error_code ec;
    fs::remove(numbered(path_, limits_.keep), ec);
    // Runs from the highest number down so that each target name has already been vacated. With
    // `keep` at 3, .3 is removed, .2 becomes .3, .1 becomes .2, and then the current file becomes
    // .1.
    for (int n = limits_.keep - 1; n >= 1; --n)
        if (fs::exists(fs::symlink_status(numbered(path_, n), ec)))
            fs::rename(numbered(path_, n), numbered(path_, n + 1), ec);
    // Links count as there: a dangling one is moved along like a file, never written through.
    if (limits_.keep > 0 && fs::exists(fs::symlink_status(path_, ec)))
        fs::rename(path_, numbered(path_, 1), ec);
}

void LogFile::openFresh() {
    std::string why;
    out_ = PlainFile::create(path_, why);
    if (!out_) throw std::runtime_error("cannot write the log file " + path_.string() + ": it " + why);
    written_ = 0;
}

void LogFile::write(const LogEntry& e) {
    writeLine(now() + " frame " + std::to_string(e.frame) +
              (e.level == LogLevel::Warning ? " warning: " : " info: ") + e.text + "\n");
}

void LogFile::note(std::string_view text) { writeLine(now() + " " + std::string(text) + "\n"); }

void LogFile::writeLine(const std::string& line) {
    // A sink must not throw: a file that cannot be reopened after rotating stays closed.
    if (written_ >= limits_.bytes) {
        rotate();
        std::string why;
        out_ = PlainFile::create(path_, why);
        written_ = 0;
    }
    if (!out_) return;
    out_.write(line);
    // The limit is checked before writing, so a line is never split and the file may overshoot by
    // one: at a limit of 100, a 30-byte line after 90 bytes gives 120, and the next line rotates.
    written_ += line.size();
}

} // namespace lr
