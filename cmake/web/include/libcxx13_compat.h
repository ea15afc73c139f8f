// What the web build's libc++ 13 lacks of the C++20 library the game uses, filled in the way
// newer versions of the library do it. Included before every file of the web build only; each
// piece stands aside where the library has its own.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Floating-point from_chars for the general format: the longest prefix of the text that reads
// as a decimal number (or inf or nan), converted by strtod in the "C" locale the web build has.
namespace lr_compat {
inline const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto word = [&](const char* w) {
        std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return p + 8;
    if (word("inf")) return p + 3;
    if (word("nan")) return p + 3;
    const char* digits = p;
    while (p != last && isDigit(*p))
        ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p))
            ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && isDigit(*e))
            ++e;
        if (e != exponent) p = e;
    }
    return p;
}

template <class T> from_chars_result parse(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (end == first) return {first, errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const long double parsed = std::strtold(text.c_str(), &stop);
    const T result = static_cast<T>(parsed);
    if (errno == ERANGE || (__builtin_isinf(result) && !__builtin_isinf(parsed)))
        return {end, errc::result_out_of_range};
    value = result;
    return {end, errc{}};
}
} // namespace lr_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return lr_compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return lr_compat::parse(first, last, value);
}
#endif

} // namespace std
#endif
