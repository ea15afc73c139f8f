/*
 * Keeps the registered component types, looks up their entries by name and reads text arguments
 * for operations. add() files a type under its name, and TypeBuilder then fills the table through
 * the returned reference. When an operation is called, parseArg turns each string into its
 * parameter type before the method runs, and throws CallError on text that does not fit.
 */
#include "platform/scene/type_info.h"

#include <charconv>

#include "platform/scene/type_builder.h"

namespace lr {

std::string FieldType::describe() const {
    switch (kind) {
    case FieldKind::Bool:
        return "bool (true or false)";
    case FieldKind::Int:
        return "whole number";
    case FieldKind::Float:
        return "number";
    case FieldKind::String:
        return "text";
    case FieldKind::Vector3:
        return "vector [x, y, z]";
    case FieldKind::Quaternion:
        return "quaternion [x, y, z, w]";
    case FieldKind::Color:
        return "colour [r, g, b] or [r, g, b, a]";
    case FieldKind::Enum: {
        std::string s = "one of";
        for (std::size_t i = 0; i < enumNames.size(); ++i)
            s += (i ? ", " : " ") + enumNames[i];
        return s;
    }
    case FieldKind::ObjectRef:
        return "object path";
    case FieldKind::ComponentRef:
        // refType() calls the referred type's staticType(), so a type that refers to itself must
        // not be described while it is still registering.
        return "path of an object with " + (refType() ? refType()->name : std::string("a component"));
    case FieldKind::Material:
        return "material name";
    case FieldKind::Clip:
        return "clip name";
    case FieldKind::Texture:
        return "image name";
    case FieldKind::List:
        return "list of " + (element ? element->describe() : std::string("values"));
    }
    return "value";
}

bool FieldType::holdsRef() const {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef ||
           (kind == FieldKind::List && element && element->holdsRef());
}

// Starts at the type itself, so its own field hides a base's field of the same name; allFields()
// still lists both.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == n) return &o;
    return nullptr;
}

// Looks at this type alone, while field() and operation() go on to the bases.
const StaticInfo* TypeInfo::staticValue(std::string_view n) const {
    for (const StaticInfo& v : statics)
        if (v.name == n) return &v;
    return nullptr;
}

void TypeRegistry::resetStatics() {
    for (auto& t : owned_)
        for (StaticInfo& v : t->statics)
            v.set(v.initial);
}

bool typeIsA(const TypeInfo& type, const TypeInfo& base) { return type.isA(base); }

// Compares addresses, which works because staticType() keeps one table for its type. A type counts
// as its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (const FieldInfo& f : fields)
        out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    // Made on first use, so types that register at program start find it whatever order the .cpp
    // files initialise in.
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    // Taken before the move; the table stays put on the heap, so this reference and the map's
    // pointer remain valid. A second type of the same name takes over the map entry, while the
    // first stays owned.
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    owned_.push_back(std::move(info));
    return ref;
}

namespace detail {

template <> std::string parseArg<std::string>(const std::string& s, const std::string&) { return s; }

template <> int parseArg<int>(const std::string& s, const std::string& op) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be used: 12 passes, while 12a, an empty string and a number too large
    // for int throw.
    if (ec != std::errc() || p != s.data() + s.size())
        throw CallError(op + ": '" + s + "' is not a whole number");
    return v;
}

template <> float parseArg<float>(const std::string& s, const std::string& op) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) throw CallError(op + ": '" + s + "' is not a number");
    return v;
}

template <> bool parseArg<bool>(const std::string& s, const std::string& op) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw CallError(op + ": '" + s + "' is not true or false");
}

template <> Vector3 parseArg<Vector3>(const std::string& s, const std::string& op) {
    std::string inner = s;
    if (inner.size() >= 2 && (inner.front() == '[' || inner.front() == '('))
        inner = inner.substr(1, inner.size() - 2);
    float xyz[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The last piece runs to the end, so in 1,2,3,4 it is 3,4, which parseArg<float> refuses;
        // 1,2 fails earlier, as no second comma is found.
        std::size_t end = i < 2 ? inner.find(',', at) : inner.size();
        if (end == std::string::npos) throw CallError(op + ": '" + s + "' is not a vector x,y,z");
        try {
            xyz[i] = parseArg<float>(inner.substr(at, end - at), op);
        } catch (const CallError&) {
            throw CallError(op + ": '" + s + "' is not a vector x,y,z");
        }
        at = end + 1;
    }
    return {xyz[0], xyz[1], xyz[2]};
}

// op() needs both a parseArg and an argKind for each parameter type; the general templates are
// only declared, so a type without them fails to link.
template <> FieldKind argKind<std::string>() { return FieldKind::String; }
template <> FieldKind argKind<int>() { return FieldKind::Int; }
template <> FieldKind argKind<float>() { return FieldKind::Float; }
template <> FieldKind argKind<bool>() { return FieldKind::Bool; }
template <> FieldKind argKind<Vector3>() { return FieldKind::Vector3; }

} // namespace detail
} // namespace lr
