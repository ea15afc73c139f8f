// `linerunner types --json-schema`: a JSON Schema (draft 2020-12) of scene files, built from the
// same field tables as docs/scene-types.md, so a YAML editor completes and checks every field.
#include <ostream>
#include <string>

#include "main/types_command.h"
#include "platform/runner/json.h"
#include "platform/scene/type_info.h"

namespace lr {
namespace {

// Three or four numbers, or one of seven names. oneOf wants exactly one match, which holds because
// no value is both an array and a string.
const std::string kColour =
    R"({"oneOf":[{"type":"array","items":{"type":"number"},"minItems":3,"maxItems":4},)"
    R"({"enum":["white","black","grey","red","green","blue","clear"]}]})";

// Equal lower and upper bounds fix the length: vector(3) accepts [1,2,3] and refuses [1,2].
std::string vector(int n) {
    return R"({"type":"array","items":{"type":"number"},"minItems":)" + std::to_string(n) +
           R"(,"maxItems":)" + std::to_string(n) + "}";
}

// Gives the schema of one field as JSON text. The text must start with "{" and hold at least one
// member, because component() inserts a description and a comma right after that brace.
std::string schemaOf(const FieldType& t) {
    switch (t.kind) {
    case FieldKind::Bool:
        return R"({"type":"boolean"})";
    case FieldKind::Int:
        return R"({"type":"integer"})";
    case FieldKind::Float:
        return R"({"type":"number"})";
    case FieldKind::Vector3:
        return vector(3);
    case FieldKind::Quaternion:
        return vector(4);
    case FieldKind::Color:
        return kColour;
    case FieldKind::Enum: {
        std::string s = R"({"enum":[)";
        // The comma goes before each name but the first, so two names give ["A","B"] and an empty
        // list gives [].
        for (std::size_t i = 0; i < t.enumNames.size(); ++i)
            s += (i ? "," : "") + json::quote(t.enumNames[i]);
        return s + "]}";
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        return R"({"type":["string","null"],"description":"the path of an object, /Parent/Child"})";
    case FieldKind::Material:
    case FieldKind::Clip:
    case FieldKind::Texture:
        return R"({"type":"string","description":"the name of an asset"})";
    case FieldKind::List:
        // Recurses into the element type, so a list of floats becomes an array whose items are
        // numbers. Without an element type the items schema is {}, which accepts any value.
        return R"({"type":"array","items":)" + (t.element ? schemaOf(*t.element) : std::string("{}")) + "}";
    // String shares the loose schema after the switch: an unquoted YAML value such as 12 or true
    // reaches the schema as a number or boolean, and must still pass for a string field.
    case FieldKind::String:
        break;
    }
    return R"({"type":["string","number","boolean","null"]})";
}

// The constant "type" tells the alternatives of the oneOf apart: an object whose type is one
// component's name cannot match the schema of another. Since additionalProperties is false, a
// misspelt field name is reported.
std::string component(const TypeInfo& t) {
    std::string s =
        R"({"type":"object","required":["type"],"additionalProperties":false,"properties":{"type":{"const":)" +
        json::quote(t.name) + "}";
    // Position 1 is just behind the opening brace, so {"type":"number"} becomes
    // {"description":"...","type":"number"}.
    for (const FieldInfo* f : t.allFields())
        s += "," + json::quote(f->name) + ":" +
             schemaOf(f->type).insert(1, R"("description":)" + json::quote(f->meaning) + ",");
    return s + "}}";
}

} // namespace

int printSceneSchema(std::ostream& out) {
    std::string components;
    // Types that have no create function, or that are limited to one per object, are not offered
    // as components.
    for (const auto& [name, type] : TypeRegistry::instance().all())
        if (type->create && !type->singlePerObject)
            components += std::string(components.empty() ? "" : ",\n      ") + component(*type);
    // A map from free names to objects; what is inside each asset is not checked.
    const std::string asset = R"({"type":"object","additionalProperties":{"type":"object"}})";
    // The delimiter J is needed because the text itself holds a parenthesis followed by a quote,
    // which would end a plain raw string. The literal is closed and reopened wherever a built
    // fragment goes in. Objects refer to themselves through "children", so the tree may be of any
    // depth.
    out << R"J({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "title": "linerunner scene file",
  "description": "A scene: its settings, named assets and a tree of objects with components (docs/scenes.md)",
  "type": "object",
  "additionalProperties": false,
  "properties": {
    "name": {"type": "string"},
    "settings": {"type": "object", "properties": {"fog": {"type": "object", "properties": {"enabled": {"type": "boolean"}, "density": {"type": "number"}, "color": )J"
        << kColour << R"J(}}, "ambient": )J" << kColour << R"J(}},
    "assets": {"type": "object", "properties": {"materials": )J"
        << asset << R"J(, "clips": )J" << asset << R"J(, "images": )J" << asset << R"J(}},
    "objects": {"type": "array", "items": {"$ref": "#/$defs/object"}}
  },
  "$defs": {
    "object": {
      "type": "object",
      "required": ["name"],
      "additionalProperties": false,
      "properties": {
        "name": {"type": "string"},
        "tag": {"type": "string", "description": "compared exactly, with case (Player, Obstacle, Finish, ...)"},
        "position": )J"
        << vector(3) << R"J(,
        "rotation": )J"
        << vector(3) << R"J(,
        "scale": )J"
        << vector(3) << R"J(,
        "active": {"type": "boolean"},
        "primitive": {"enum": ["cube"]},
        "material": {"type": "string"},
        "trigger": {"type": "boolean"},
        "components": {"type": "array", "items": {"$ref": "#/$defs/component"}},
        "children": {"type": "array", "items": {"$ref": "#/$defs/object"}}
      }
    },
    "component": {"oneOf": [
      )J"
        << components << R"J(
    ]}
  }
}
)J";
    return 0;
}

} // namespace lr
