#pragma once
// The game's log file: every information and warning line of a session, with the time and the
// frame it was written in. Each session starts a fresh file and the last few are kept beside it
// (linerunner.log.1 is the session before, and so on); a session that writes more than the size
// limit rotates again, so the folder never holds more than (keep + 1) x the limit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/plain_file.h"

namespace lr {

class LogFile {
  public:
    struct Limits {
        int keep = 4;                       // older files kept beside the current one
        std::uintmax_t bytes = 1024 * 1024; // a file rotates once it has grown past this
    };

    // Creates `folder` when needed and rotates what is there. Throws std::runtime_error (naming
    // the path) when the folder or the file cannot be written, and when something other than a
    // plain file stands at the file's name (a symbolic link is not followed).
    LogFile(const std::filesystem::path& folder, Limits limits);
    explicit LogFile(const std::filesystem::path& folder) : LogFile(folder, Limits{}) {}

    // "2026-12-24T14:10:03 frame 120 info: playsong"; the text is written as given.
    void write(const LogEntry& entry);
    // A line from outside the game (a library's own message): "2026-12-24T14:10:03 SDL: ...".
    void note(std::string_view text);
    const std::filesystem::path& path() const { return path_; }
    static constexpr const char* kName = "linerunner.log";

  private:
    void rotate();
    void writeLine(const std::string& line);
    void openFresh();

    std::filesystem::path path_;
    Limits limits_;
    PlainFile out_;
    std::uintmax_t written_ = 0;
};

} // namespace lr
