#pragma once
// The error of a bad scene or project file, and the one place its text is written:
//   FILE:LINE:COLUMN: object PATH, field NAME: expected WHAT, got WHAT
// Every part but the file is left out when it is not known.
#include <stdexcept>
#include <string>

namespace lr {

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value that its field's setter refuses (the setter knows what is wrong with it, the loader
// where it stands): `item` is the faulty entry of a list value, or -1 for the whole value.
struct FieldValueError : std::runtime_error {
    explicit FieldValueError(const std::string& what, int item = -1) : std::runtime_error(what), item(item) {}
    int item;
};

// A place in a YAML file; line and column count from 0, and are -1 when there is no place (an
// empty file, a key that is absent).
struct YamlMark {
    int line = -1;
    int column = -1;
};

std::string yamlErrorText(const std::string& file, YamlMark at, const std::string& object,
                          const std::string& field, const std::string& expected, const std::string& got = {});
// For a problem that is not one of expected and got ("not valid YAML: ...").
std::string yamlErrorText(const std::string& file, YamlMark at, const std::string& message);

} // namespace lr
