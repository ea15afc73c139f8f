#pragma once
// Text from outside (a server's body, a file's bytes) is treated as UTF-8: a byte sequence that
// is not valid UTF-8 reads as U+FFFD, one replacement for each maximal bad part, as the Unicode
// standard recommends. Overlong forms, surrogates and code points past U+10FFFF are bad parts.
#include <string>
#include <string_view>

namespace lr::utf8 {

// `text` with every bad sequence replaced by U+FFFD (EF BF BD); valid text comes back as it is.
std::string valid(std::string_view text);
// True when `text` is valid UTF-8 throughout.
bool isValid(std::string_view text);

} // namespace lr::utf8
