#pragma once
// The log: information and warning lines, each stamped with the frame it was written in.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lr {

enum class LogLevel { Info, Warning };

struct LogEntry {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Where lines go; by default they are printed to standard error.
    static void setSink(Sink sink);
    static void resetSink();
    static void setFrame(long frame);
    // Keeps the lines in memory as well (tests read them back).
    static const std::vector<LogEntry>& history();
    static void clearHistory();

  private:
    static Sink& sink();
};

} // namespace lr
