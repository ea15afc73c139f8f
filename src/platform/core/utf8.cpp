#include "platform/core/utf8.h"

namespace lr::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence starting at `i`, or 0 with `bad` set to how many bytes the
// bad part there spans (the lead byte and any continuation bytes it could still have taken).
std::size_t sequenceAt(std::string_view s, std::size_t i, std::size_t& bad) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    bad = 1;
    if (b < 0x80) return 1;
    std::size_t extra = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF)
        extra = 1;
    else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        if (b == 0xE0) lo = 0xA0; // overlong
        if (b == 0xED) hi = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        if (b == 0xF0) lo = 0x90; // overlong
        if (b == 0xF4) hi = 0x8F; // past U+10FFFF
    } else
        return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        if (i + k >= s.size()) return 0;
        const unsigned char c = at(i + k);
        const bool fits = k == 1 ? c >= lo && c <= hi : c >= 0x80 && c <= 0xBF;
        if (!fits) return 0;
        bad = k + 1;
    }
    return extra + 1;
}

} // namespace

bool isValid(std::string_view text) {
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string valid(std::string_view text) {
    if (isValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i, bad);
        if (n == 0) {
            out += kReplacement;
            i += bad;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

} // namespace lr::utf8
