#pragma once
#include <stdexcept>

namespace lr {

// A renderer that cannot start (no context, a shader the driver refuses, no usable font) or
// a screenshot that cannot be written.
struct RenderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace lr
