#pragma once
// `linerunner types`: every component type a scene file can use, with its fields (name and
// kind), process-wide values and operations, as Markdown. docs/scene-types.md is its output.
#include <iosfwd>

namespace lr {

int printTypes(std::ostream& out);

} // namespace lr
