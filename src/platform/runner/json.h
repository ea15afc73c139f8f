#pragma once
// Just enough JSON for the runner's output: numbers in their shortest exact form, so the same
// run prints the same bytes.
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace lr::json {

std::string quote(std::string_view text);
std::string number(double v);
std::string number(float v);
// One log line as JSON Lines: {"frame":N,"level":"info"|"warning","text":"..."} and a newline.
std::string logLine(const LogEntry& entry);

} // namespace lr::json
