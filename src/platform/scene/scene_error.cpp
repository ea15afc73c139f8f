/*
 * Composes the one-line text of a scene or project error. Both overloads begin with the same
 * prefix from placed, so errors of either shape point into a file the same way.
 */
#include "platform/scene/scene_error.h"

namespace lr {

namespace {

std::string placed(const std::string& file, YamlMark at) {
    std::string msg = file;
    if (at.line >= 0) msg += ":" + std::to_string(at.line + 1) + ":" + std::to_string(at.column + 1);
    return msg + ":";
}

} // namespace

std::string yamlErrorText(const std::string& file, YamlMark at, const std::string& object,
                          const std::string& field, const std::string& expected, const std::string& got) {
    std::string msg = placed(file, at);
    if (!object.empty()) msg += " object " + object;
    if (!field.empty()) msg += (object.empty() ? " " : ", ") + std::string("field ") + field;
    msg += (object.empty() && field.empty() ? " " : ": ") + std::string("expected ") + expected;
    if (!got.empty()) msg += ", got " + got;
    return msg;
}

std::string yamlErrorText(const std::string& file, YamlMark at, const std::string& message) {
    return placed(file, at) + " " + message;
}

} // namespace lr
