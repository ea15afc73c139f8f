#pragma once
// The log of a `play` session. Every line goes to the log file under the XDG state folder
// ($XDG_STATE_HOME/linerunner/linerunner.log, rotated); warnings also go to the terminal, and
// information lines too with --verbose; with --log FILE every line is written there as JSON Lines,
// as the runner writes it. The libraries' own chatter goes to the file (and with --verbose to the
// terminal), never to the game's log lines.
//
// A line that the game writes again frame after frame (a menu that logs its quality step every
// frame) reaches the terminal and the log file once, when it first comes: its repeats on the
// frames that follow are held back until a frame goes by without it. The JSON Lines keep every one.
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Why the --log file could not take every line (a full disk, /dev/full); empty while it has.
    const std::string& jsonFailure() const { return jsonFailure_; }

  private:
    // True for a line that was written in this frame or the one before.
    bool repeats(const lr::LogEntry& entry);

    bool verbose_;
    std::ostream& err_;
    std::unique_ptr<lr::LogFile> file_;
    std::filesystem::path jsonFile_;
    std::ofstream json_;
    std::string jsonFailure_;
    std::unordered_map<std::string, long> lastSeen_; // text -> frame, for the last two frames
    long frame_ = 0;
};
