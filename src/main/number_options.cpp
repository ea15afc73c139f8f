/*
 * Builds validators for option text. Each one parses the text itself and answers with an empty
 * string to accept it or a message to refuse it. Whole numbers go through parseWhole, fractions
 * through strtod. Bounds are captured by value, since a validator outlives the call that made it.
 */
#include "main/number_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace lr::cli {
namespace {

template <class T> bool parseWhole(const std::string& text, T& value) {
    // Parsing stops at the first character that does not fit: 1.5 yields 1 with end at the point,
    // so the comparison with the text's end refuses it. Overflow is reported in ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

} // namespace

CLI::Validator wholeNumber(long long lo, long long hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            long long v = 0;
            if (!parseWhole(text, v) || v < lo || v > hi)
                return inQuotes(text) + " is not a whole number from " + range;
            return {};
        },
        "INT in " + range);
}

CLI::Validator unsignedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            unsigned long long v = 0;
            if (!parseWhole(text, v))
                return inQuotes(text) + " is not a whole number from 0 to 18446744073709551615";
            return {};
        },
        "UINT");
}

CLI::Validator positiveNumber(double hi) {
    std::ostringstream bound;
    bound << hi;
    return CLI::Validator(
        [hi, limit = bound.str()](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // Empty text needs its own test, as strtod then leaves end at the start, which is also
            // the text's end. isfinite refuses inf, nan and overflow such as 1e999.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || !(v > 0) || v > hi)
                return inQuotes(text) + " is not a number above 0 and at most " + limit;
            return {};
        },
        "NUMBER");
}

CLI::Validator numberIn(double lo, double hi) {
    std::ostringstream range;
    range << lo << " to " << hi;
    return CLI::Validator(
        [lo, hi, range = range.str()](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || !(v >= lo) ||
                v > hi)
                return inQuotes(text) + " is not a number from " + range;
            return {};
        },
        "NUMBER");
}

} // namespace lr::cli
