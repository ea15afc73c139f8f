#pragma once
// The value of one component field, as scene files, cloning and the runner's watches see it.
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace lr {

class Material;
class AudioClip;
class Texture;

// A reference held in a field: the referenced object's id (0 when absent).
struct RefValue {
    ObjectId id = 0;
    bool operator==(const RefValue&) const = default;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;

struct FieldValue {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector3, Quaternion, Color,
                                 RefValue, std::shared_ptr<Material>, std::shared_ptr<AudioClip>,
                                 std::shared_ptr<Texture>, FieldList>;
    Storage v;

    FieldValue() = default;
    // Any value a field holds; a FieldValue itself is copied or moved, never wrapped.
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, FieldValue>) FieldValue(T&& x) : v(std::forward<T>(x)) {}

    template <class T> const T& as() const { return std::get<T>(v); }
    template <class T> bool is() const { return std::holds_alternative<T>(v); }
};

} // namespace lr
