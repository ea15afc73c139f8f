#pragma once
// What the preference store holds: a 32-bit int or a float, kept with its kind.
#include <stdexcept>
#include <variant>

namespace lr {

using PrefValue = std::variant<int, float>;

// The store could not be opened or written; the message names the file.
struct PrefError : std::runtime_error {
    using runtime_error::runtime_error;
};

} // namespace lr
