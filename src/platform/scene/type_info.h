#pragma once
// Field tables: every component type lists its fields and operations once. The same table
// serves the scene loader, cloning, the runner's watches and calls, and button bindings.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/field_value.h"

namespace lr {

class Component;
class GameObject;
template <class T> class TypeBuilder;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector3,
    Quaternion,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    Material,
    Clip,
    Texture,
    List
};

struct TypeInfo;

struct FieldType {
    FieldType(FieldKind k = FieldKind::Int) : kind(k) {}
    FieldKind kind;
    std::vector<std::string> enumNames; // Enum: names by value
    // ComponentRef: the component type referred to. A function, so a type can refer to itself
    // while it registers.
    const TypeInfo& (*refTypeOf)() = nullptr;
    const TypeInfo* refType() const { return refTypeOf ? &refTypeOf() : nullptr; }
    std::shared_ptr<const FieldType> element; // List: the element type
    std::string describe() const;             // "float", "list of Vector3", "reference to AudioSource", ...
    // A reference to an object or component, or a list of them: set once every object exists
    // (scene files), pointed into the copy (cloning).
    bool holdsRef() const;
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
    const char* meaning = ""; // one plain line for level authors (a string literal, kept as it is)
};

// Thrown when an operation is called with arguments it cannot take.
struct CallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A process-wide value owned by a type (a static member): watched by the runner as
// static:<Type>.<name>, reset by tests as a new process would.
struct StaticInfo {
    std::string name;
    FieldType type;
    std::function<FieldValue()> get;
    std::function<void(const FieldValue&)> set;
    FieldValue initial; // the value at program start
    const char* meaning = "";
};

struct OperationInfo {
    std::string name;
    std::vector<FieldKind> params; // Bool, Int, Float or String
    std::function<void(Component&, std::span<const std::string>)> call;
    const char* meaning = "";
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // null for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StaticInfo> statics;
    std::function<Component*(GameObject&)> firstOn; // the first component of this type on an object
    bool singlePerObject = false;                   // Transform: exactly one, made with the object

    const FieldInfo* field(std::string_view n) const; // searches bases too
    const OperationInfo* operation(std::string_view n) const;
    const StaticInfo* staticValue(std::string_view n) const;
    bool isA(const TypeInfo& other) const;
    // Fields of the bases first, then this type's own, in declared order.
    std::vector<const FieldInfo*> allFields() const;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    const std::map<std::string, TypeInfo*, std::less<>>& all() const { return byName_; }
    TypeInfo& add(std::unique_ptr<TypeInfo> info);
    // Puts every process-wide value back to its value at program start.
    void resetStatics();

  private:
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::vector<std::unique_ptr<TypeInfo>> owned_;
};

} // namespace lr

// Inside a component class: declares its registered type (named as the class) and its field
// table; the .cpp file defines them with LR_DEFINE_COMPONENT and `describe`.
#define LR_COMPONENT(T, BASE)                                                                                \
  public:                                                                                                    \
    using BaseType = BASE;                                                                                   \
    using ThisType = T;                                                                                      \
    static const ::lr::TypeInfo& staticType();                                                               \
    const ::lr::TypeInfo& type() const override;                                                             \
    static void describe(::lr::TypeBuilder<T>& t);                                                           \
                                                                                                             \
  private:
