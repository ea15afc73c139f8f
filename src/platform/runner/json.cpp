/*
 * Writes the runner's JSON by hand and reads a string field back from a line of it. quote makes a
 * valid JSON string of any text, the two number functions format floating-point values, and
 * logLine builds one record on quote. stringField undoes the escapes that quote writes, so the two
 * must change together.
 */
#include "platform/runner/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/core/utf8.h"

namespace lr::json {

std::string quote(std::string_view raw) {
    // Output stays valid JSON whatever the text holds: bad UTF-8 becomes U+FFFD.
    const std::string text = utf8::valid(raw);
    std::string out = "\"";
    for (char ch : text) {
        // Compared as unsigned: where char is signed, the bytes of UTF-8 text beyond ASCII are
        // negative and would pass for control characters.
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
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0"; // no "-0"
    return fmt::format("{}", v);
}

// Its own overload because widening changes the digits: 0.1f prints as 0.1 here, but as
// 0.10000000149011612 once it is a double.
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

std::optional<std::string> stringField(std::string_view line, std::string_view key) {
    // The match is on the text itself, so a space after the colon would defeat it. A key quoted
    // inside some other string has a backslash before its closing quote and does not match.
    const std::string head = "\"" + std::string(key) + "\":\"";
    std::size_t at = line.find(head);
    if (at == std::string_view::npos) return std::nullopt;
    std::string text;
    for (at += head.size(); at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') return text;
        // A backslash that ends the line has nothing to escape and is kept as text, though the
        // string is then unclosed and gives nothing.
        if (c != '\\' || at + 1 >= line.size()) {
            text += c;
            continue;
        }
        switch (const char e = line[++at]) {
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'u': {
            unsigned code = 0;
            if (at + 4 >= line.size() ||
                std::from_chars(line.data() + at + 1, line.data() + at + 5, code, 16).ptr !=
                    line.data() + at + 5 ||
                code >= 0x80)
                return std::nullopt; // only the control characters are written so
            text += static_cast<char>(code);
            at += 4;
            break;
        }
        default:
            text += e;
        }
    }
    // The line ended before the closing quote.
    return std::nullopt;
}

} // namespace lr::json
