#pragma once
// The log of a `play` session. Every line goes to the log file under the XDG state folder
// ($XDG_STATE_HOME/linerunner/linerunner.log, rotated); warnings also go to the terminal, and
// information lines too with --verbose; with --log FILE every line is written there as JSON Lines,
// as the runner writes it. The libraries' own chatter goes to the file (and with --verbose to the
// terminal), never to the game's log lines.
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/log_file.h"

class GameLog {
  public:
    // Installs itself as the log's sink. Throws std::runtime_error when `jsonFile` cannot be
    // written; a log folder that cannot be written is reported on `err` once and skipped.
    GameLog(bool verbose, const std::filesystem::path& jsonFile, std::ostream& err);
    ~GameLog();
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    void write(const lr::LogEntry& entry);
    void library(std::string_view text);
    // The log file, when there is one.
    std::filesystem::path filePath() const;

  private:
    bool verbose_;
    std::ostream& err_;
    std::unique_ptr<lr::LogFile> file_;
    std::ofstream json_;
};
