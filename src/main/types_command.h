#pragma once
// `linerunner types`: every component type a scene file can use, with its fields (name and
// kind), process-wide values and operations, as Markdown. docs/scene-types.md is its output.
#include <iosfwd>

namespace lr {

int printTypes(std::ostream& out);
// With --json-schema: a JSON Schema of scene files, for YAML editors (scene_schema.cpp).
int printSceneSchema(std::ostream& out);

} // namespace lr
