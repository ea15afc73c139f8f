#pragma once
// Declaring a component's field table: in the class, LR_COMPONENT(Name, Base); in its .cpp file,
// LR_DEFINE_COMPONENT(Name) and
//   void Name::describe(TypeBuilder<Name>& t) {
//       t.field(LR_FIELD(speed)).means("Units a second the line moves forward")
//           .op("Go", &Name::Go).means("Starts the run");
//   }
// Every field carries a `.means(...)`: one plain line for level authors, printed beside the field
// and its default in docs/scene-types.md (a test fails on a field without one). Process-wide
// values and operations take one too where it helps.
#include <charconv>
#include <cstdlib>
#include <type_traits>

#include "platform/scene/game_object.h"
#include "platform/scene/type_info.h"

namespace lr {

// Enumerations used as fields name their values by specialising this.
template <class E> struct EnumNames;

template <class T> struct FieldTraits;

template <class T> struct PlainFieldTraits {
    static FieldValue get(const T& m) { return FieldValue(m); }
    static void set(T& m, const FieldValue& v) { m = v.as<T>(); }
};

template <> struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static FieldType type() { return {FieldKind::Bool}; }
};
template <> struct FieldTraits<int> : PlainFieldTraits<int> {
    static FieldType type() { return {FieldKind::Int}; }
};
template <> struct FieldTraits<float> : PlainFieldTraits<float> {
    static FieldType type() { return {FieldKind::Float}; }
};
template <> struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static FieldType type() { return {FieldKind::String}; }
};
template <> struct FieldTraits<Vector3> : PlainFieldTraits<Vector3> {
    static FieldType type() { return {FieldKind::Vector3}; }
};
template <> struct FieldTraits<Quaternion> : PlainFieldTraits<Quaternion> {
    static FieldType type() { return {FieldKind::Quaternion}; }
};
template <> struct FieldTraits<Color> : PlainFieldTraits<Color> {
    static FieldType type() { return {FieldKind::Color}; }
};
template <> struct FieldTraits<std::shared_ptr<Material>> : PlainFieldTraits<std::shared_ptr<Material>> {
    static FieldType type() { return {FieldKind::Material}; }
};
template <> struct FieldTraits<std::shared_ptr<AudioClip>> : PlainFieldTraits<std::shared_ptr<AudioClip>> {
    static FieldType type() { return {FieldKind::Clip}; }
};
template <> struct FieldTraits<std::shared_ptr<Texture>> : PlainFieldTraits<std::shared_ptr<Texture>> {
    static FieldType type() { return {FieldKind::Texture}; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType type() {
        FieldType t{FieldKind::Enum};
        t.enumNames = EnumNames<E>::names();
        return t;
    }
    static FieldValue get(const E& m) { return FieldValue(static_cast<int>(m)); }
    static void set(E& m, const FieldValue& v) { m = static_cast<E>(v.as<int>()); }
};

template <class T> struct FieldTraits<Ref<T>> {
    static FieldType type() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return {FieldKind::ObjectRef};
        } else {
            FieldType t{FieldKind::ComponentRef};
            t.refTypeOf = &T::staticType;
            return t;
        }
    }
    static FieldValue get(const Ref<T>& m) { return FieldValue(RefValue{m.get() ? m.id() : 0}); }
    static void set(Ref<T>& m, const FieldValue& v) {
        m = Ref<T>(dynamic_cast<T*>(Object::find(v.as<RefValue>().id)));
    }
};

template <class X> struct FieldTraits<std::vector<X>> {
    static FieldType type() {
        FieldType t{FieldKind::List};
        t.element = std::make_shared<FieldType>(FieldTraits<X>::type());
        return t;
    }
    static FieldValue get(const std::vector<X>& m) {
        FieldList out;
        out.reserve(m.size());
        for (const X& x : m)
            out.push_back(FieldTraits<X>::get(x));
        return FieldValue(std::move(out));
    }
    static void set(std::vector<X>& m, const FieldValue& v) {
        const FieldList& in = v.as<FieldList>();
        m.assign(in.size(), X{});
        for (std::size_t i = 0; i < in.size(); ++i)
            FieldTraits<X>::set(m[i], in[i]);
    }
};

namespace detail {
template <class A> A parseArg(const std::string& s, const std::string& op);
template <class A> FieldKind argKind();
template <> std::string parseArg<std::string>(const std::string&, const std::string&);
template <> int parseArg<int>(const std::string&, const std::string&);
template <> float parseArg<float>(const std::string&, const std::string&);
template <> bool parseArg<bool>(const std::string&, const std::string&);
// A vector argument is written "x,y,z" (no spaces; brackets around it are allowed).
template <> Vector3 parseArg<Vector3>(const std::string&, const std::string&);
template <> FieldKind argKind<std::string>();
template <> FieldKind argKind<int>();
template <> FieldKind argKind<float>();
template <> FieldKind argKind<bool>();
template <> FieldKind argKind<Vector3>();
} // namespace detail

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `member` may belong to a plain base of T (fields several components share).
    template <class M, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& field(std::string name, M B::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<M>::type();
        f.get = [member](const Component& c) {
            return FieldTraits<M>::get(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const FieldValue& v) {
            FieldTraits<M>::set(static_cast<T&>(c).*member, v);
        };
        info_.fields.push_back(std::move(f));
        last_ = &info_.fields.back().meaning;
        return *this;
    }

    // A value read and written through accessors, for platform state kept elsewhere.
    template <class M> TypeBuilder& property(std::string name, M (T::*getter)() const, void (T::*setter)(M)) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<std::decay_t<M>>::type();
        f.get = [getter](const Component& c) {
            return FieldTraits<std::decay_t<M>>::get((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const FieldValue& v) {
            std::decay_t<M> tmp{};
            FieldTraits<std::decay_t<M>>::set(tmp, v);
            (static_cast<T&>(c).*setter)(tmp);
        };
        info_.fields.push_back(std::move(f));
        last_ = &info_.fields.back().meaning;
        return *this;
    }

    // A process-wide value (a static member of the class).
    template <class M> TypeBuilder& staticValue(std::string name, M* value) {
        StaticInfo v;
        v.name = std::move(name);
        v.type = FieldTraits<M>::type();
        v.get = [value] { return FieldTraits<M>::get(*value); };
        v.set = [value](const FieldValue& x) { FieldTraits<M>::set(*value, x); };
        v.initial = v.get();
        info_.statics.push_back(std::move(v));
        last_ = &info_.statics.back().meaning;
        return *this;
    }

    template <class... A> TypeBuilder& op(std::string name, void (T::*fn)(A...)) {
        OperationInfo o;
        o.name = name;
        o.params = {detail::argKind<std::decay_t<A>>()...};
        o.call = [fn, name](Component& c, std::span<const std::string> args) {
            if (args.size() != sizeof...(A))
                throw CallError(name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                std::to_string(args.size()));
            invoke(static_cast<T&>(c), fn, args, name, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(o));
        last_ = &info_.operations.back().meaning;
        return *this;
    }

    // The meaning of the entry just added (field, property, process-wide value or operation): a
    // string literal, kept as it is.
    TypeBuilder& means(const char* text) {
        if (!last_) throw std::logic_error(info_.name + ": means() before any field or operation");
        *last_ = text;
        return *this;
    }

  private:
    template <class... A, std::size_t... I>
    static void invoke(T& self, void (T::*fn)(A...), [[maybe_unused]] std::span<const std::string> args,
                       [[maybe_unused]] const std::string& name, std::index_sequence<I...>) {
        (self.*fn)(detail::parseArg<std::decay_t<A>>(args[I], name)...);
    }
    TypeInfo& info_;
    const char** last_ = nullptr; // the meaning of the entry added last; valid until the next add
};

// Registers T under `name` the first time it is asked for.
template <class T, class Base> TypeInfo& registerType(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (!std::is_same_v<Base, void>) info->base = &Base::staticType();
    if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->firstOn = [](GameObject& go) -> Component* { return go.getComponent<T>(); };
    TypeInfo& ref = TypeRegistry::instance().add(std::move(info));
    TypeBuilder<T> b(ref);
    T::describe(b);
    return ref;
}

} // namespace lr

// A field that scene files and watches name as its member: t.field(LR_FIELD(speed)) is
// t.field("speed", &Name::speed), with the member named once.
#define LR_FIELD(member) #member, &ThisType::member

// In the component's .cpp file, inside its namespace: defines the type's registration. Every
// type registers itself when the program starts, so scene files can name it.
#define LR_DEFINE_COMPONENT(T)                                                                               \
    const ::lr::TypeInfo& T::staticType() {                                                                  \
        static const ::lr::TypeInfo& info = ::lr::registerType<T, T::BaseType>(#T);                          \
        return info;                                                                                         \
    }                                                                                                        \
    const ::lr::TypeInfo& T::type() const { return staticType(); }                                           \
    namespace {                                                                                              \
    [[maybe_unused]] const bool kRegistered##T = (T::staticType(), true);                                    \
    }
