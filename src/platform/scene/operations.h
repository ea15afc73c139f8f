#pragma once
// Calling a component's public operation by name: what a button bound to it does, and what the
// runner's `call` event does.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lr {

class Scene;

// Calls <Component>.<operation> on the object at `path`. Throws CallError (from type_info.h)
// naming what is missing or which argument is wrong.
void callOperation(Scene& scene, std::string_view path, std::string_view componentDotOperation,
                   std::span<const std::string> args);

// A binding "/Path:Component.Operation arg1 arg2", as buttons hold them.
void callBinding(Scene& scene, std::string_view binding);

} // namespace lr
