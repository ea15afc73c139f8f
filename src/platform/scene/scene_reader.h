#pragma once
// Reads the values of one scene file: scalars, vectors and colours, the files it names and the
// assets it declares, each failing with the file's one error form (scene_error.h). The loader
// uses it, and so do the asset kinds and object keys that other layers register.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/field_value.h"
#include "platform/scene/yaml_document.h"

namespace lr {

enum class FieldKind;

// The range a scene file's number must lie in, by what its field holds; the field's name tells:
// a mass, a position (or offset), a scale, a speed (or velocity), an angle (or rotation), or any
// other number. Every number is finite; a value outside its kind's range is an error.
struct NumberRange {
    const char* kind; // "a mass", ...
    float lo, hi;
};
NumberRange numberRangeFor(std::string_view field);

class SceneReader {
  public:
    SceneReader(std::filesystem::path file, std::filesystem::path baseDir)
        : file_(std::move(file)), baseDir_(std::move(baseDir)) {}

    [[noreturn]] void fail(YamlNode at, const std::string& object, const std::string& field,
                           const std::string& expected, const std::string& got = {}) const;
    // How a node reads in a message: 'text', a list, a map, nothing.
    static std::string shown(YamlNode n);

    std::string text(YamlNode n, const std::string& object, const std::string& field,
                     const std::string& what) const;
    bool boolean(YamlNode n, const std::string& object, const std::string& field) const;
    int integer(YamlNode n, const std::string& object, const std::string& field) const;
    // A finite number within the range of the field's kind (numberRangeFor).
    float number(YamlNode n, const std::string& object, const std::string& field) const;
    Vector3 vec(YamlNode n, const std::string& object, const std::string& field) const;
    Quaternion quaternion(YamlNode n, const std::string& object, const std::string& field) const;
    Color color(YamlNode n, const std::string& object, const std::string& field) const;
    // A file named relative to the scene file.
    std::filesystem::path path(YamlNode n, const std::string& field) const;

    // The assets of the file by kind and name: kept here as they are read, named by fields.
    void addAsset(FieldKind kind, const std::string& name, FieldValue asset);
    // The asset a field's value names, of the field's kind; null gives the kind's empty value.
    FieldValue asset(YamlNode n, FieldKind kind, const std::string& object, const std::string& field) const;
    std::size_t assetCount() const { return assets_.size(); }
    template <class F> void forEachAsset(F&& visit) const {
        for (const auto& [key, value] : assets_)
            visit(key.first, value);
    }

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::filesystem::path baseDir_;
    std::map<std::pair<FieldKind, std::string>, FieldValue, std::less<>> assets_;
};

} // namespace lr
