/*
 * Stamps each line with the current frame, keeps it in a bounded history and then hands it to a
 * single replaceable sink. Frame, history and sink are shared by the whole process.
 */
#include "platform/core/log.h"

namespace lr {
namespace {
long gFrame = 0;
std::vector<LogEntry> gHistory;
constexpr std::size_t kHistoryLimit = 10000;

void printToStderr(const LogEntry& e) {
    std::fprintf(stderr, "%s%s\n", e.level == LogLevel::Warning ? "warning: " : "", e.text.c_str());
}
} // namespace

Log::Sink& Log::sink() {
    static Sink s = printToStderr;
    return s;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogEntry e{gFrame, level, std::string(text)};
    // Dropping the oldest 5000 at once means the remaining entries are shifted once per 5000
    // lines, not on every line.
    if (gHistory.size() >= kHistoryLimit)
        gHistory.erase(gHistory.begin(), gHistory.begin() + kHistoryLimit / 2);
    gHistory.push_back(e);
    if (sink()) sink()(e);
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::resetSink() { sink() = printToStderr; }
void Log::setFrame(long frame) { gFrame = frame; }
const std::vector<LogEntry>& Log::history() { return gHistory; }
void Log::clearHistory() { gHistory.clear(); }

} // namespace lr
