#pragma once
// Just enough JSON for the runner's output: numbers in their shortest exact form, so the same
// run prints the same bytes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace lr::json {

std::string quote(std::string_view text);
std::string number(double v);
std::string number(float v);
// The text of the string `"key":"..."` in one line of JSON (its escapes undone); nothing when the
// line has no such string.
std::optional<std::string> stringField(std::string_view line, std::string_view key);
// One log line as JSON Lines: {"frame":N,"level":"info"|"warning","text":"..."} and a newline.
std::string logLine(const LogEntry& entry);

} // namespace lr::json
