// Outside text read as UTF-8: each maximal bad part becomes one U+FFFD, and what is valid stays
// byte for byte; JSON written from any text is valid.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/runner/json.h"

namespace lr {
namespace {

// U+FFFD as its three UTF-8 bytes; one mark stands for a whole bad part, however many bytes that
// part had.
constexpr const char* kR = "\xEF\xBF\xBD";

TEST(Utf8, BadSequencesBecomeOneReplacementEach) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    const std::string r = kR;
    // How many marks come out depends on how far a sequence could still have been valid. E2 82 is
    // a proper beginning, so both bytes share one mark; 80 may never follow E0, so E0 80 AF breaks
    // at each byte and gives three.
    const Case cases[] = {
        {"valid text of every length", "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x98\x80",
         "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x98\x80"},
        {"a lone continuation byte", "a\x80z", "a" + r + "z"},
        {"a lead byte cut short at the end", "ab\xE2\x82", "ab" + r},
        {"a lead byte followed by ASCII", "\xC3(", r + "("},
        {"an overlong slash", "\xC0\xAF", r + r},
        {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"bytes no UTF-8 uses", "\xFE\xFF", r + r},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, utf8::valid(c.in)) << c.name;
        EXPECT_TRUE(utf8::isValid(utf8::valid(c.in))) << c.name;
        // Text comes back unchanged exactly when it was valid to begin with.
        EXPECT_EQ(c.in == c.out, utf8::isValid(c.in)) << c.name;
    }
}

TEST(Utf8, JsonFromBadTextIsValid) {
    EXPECT_EQ(std::string("\"caf") + kR + "\\n\"", json::quote("caf\xE9\n"));
    LogEntry e;
    // One byte that needs replacing beside one that needs escaping: both must happen, in a single
    // pass over the line.
    e.text = "\xFF\"";
    const std::string line = json::logLine(e);
    EXPECT_TRUE(utf8::isValid(line));
    EXPECT_NE(std::string::npos, line.find(std::string(kR) + "\\\""));
}

} // namespace
} // namespace lr
