#include "platform/runner/json.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/utf8.h"

namespace lr::json {

std::string quote(std::string_view raw) {
    // Output stays valid JSON whatever the text holds: bad UTF-8 becomes U+FFFD.
    const std::string text = utf8::valid(raw);
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += ch;
        }
    }
    return out + "\"";
}

std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0"; // no "-0"
    return fmt::format("{}", v);
}

std::string number(float v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";
    return fmt::format("{}", v);
}

std::string logLine(const LogEntry& e) {
    return "{\"frame\":" + std::to_string(e.frame) +
           ",\"level\":" + (e.level == LogLevel::Warning ? "\"warning\"" : "\"info\"") +
           ",\"text\":" + quote(e.text) + "}\n";
}

} // namespace lr::json
