/*
 * Takes log lines from the sink and passes them to the JSON file, the log file and the terminal.
 * The JSON file comes first and gets repeats too; the other two see a line only once repeats() has
 * let it through. The sink holds a pointer to this object, so the destructor must take it out.
 */
#include "main/game_log.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "platform/core/xdg.h"
#include "platform/runner/json.h"

namespace fs = std::filesystem;

GameLog::GameLog(bool verbose, const fs::path& jsonFile, std::ostream& err)
    : verbose_(verbose), err_(err), jsonFile_(jsonFile) {
    if (!jsonFile.empty()) {
        json_.open(jsonFile, std::ios::trunc);
        if (!json_) throw std::runtime_error("--log " + jsonFile.string() + ": cannot write the file");
    }
    const fs::path state = lr::xdg::stateHome();
    if (state.empty()) {
        err_ << "warning: no log file: neither XDG_STATE_HOME nor HOME is set\n";
    } else {
        try {
            file_ = std::make_unique<lr::LogFile>(state / "linerunner");
        } catch (const std::exception& e) {
            err_ << "warning: no log file: " << e.what() << "\n";
        }
    }
    // Installed last, when a throw above can no longer leave the sink pointing at a dead object.
    lr::Log::setSink([this](const lr::LogEntry& e) { write(e); });
}

GameLog::~GameLog() { lr::Log::resetSink(); }

bool GameLog::repeats(const lr::LogEntry& e) {
    if (e.frame != frame_) {
        frame_ = e.frame;
        std::erase_if(lastSeen_, [&](const auto& seen) { return seen.second < frame_ - 1; });
    }
    auto [seen, fresh] = lastSeen_.try_emplace(e.text, e.frame);
    // A text logged on frames 10, 11 and 12 is written once; after a silent frame 13 it is written
    // again on 14.
    const bool repeated = !fresh && seen->second >= e.frame - 1;
    seen->second = e.frame;
    return repeated;
}

void GameLog::write(const lr::LogEntry& e) {
    if (json_.is_open() && jsonFailure_.empty()) {
        json_ << lr::json::logLine(e) << std::flush;
        // The first failure is kept, and being non-empty it also stops further writes.
        if (!json_)
            jsonFailure_ = "cannot write --log " + jsonFile_.string() + " (" +
                           (errno ? std::strerror(errno) : "write failed") + ")";
    }
    if (repeats(e)) return;
    if (file_) file_->write(e);
    if (e.level == lr::LogLevel::Warning)
        err_ << "warning: " << e.text << "\n";
    else if (verbose_)
        err_ << e.text << "\n";
}

void GameLog::library(std::string_view text) {
    if (file_) file_->note(text);
    if (verbose_) err_ << text << "\n";
}

fs::path GameLog::filePath() const { return file_ ? file_->path() : fs::path(); }
