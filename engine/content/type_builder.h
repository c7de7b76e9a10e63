#pragma once
// TypeBuilder<T>: what a type's Describe uses to name its serialized fields and its operations.
// Field kinds and argument types are deduced from the member pointers; names are written once.
//
//     void RigidBody2D::Describe(TypeBuilder<RigidBody2D>& t) {
//         t.Inherit<PhysicsComponent>();                              // base fields + operations
//         t.Field("gravityScale", &RigidBody2D::gravityScale);         // plain member
//         t.Property("mass", &RigidBody2D::SetMass, &RigidBody2D::Mass); // loads through the setter
//         t.Operation("WakeUp", &RigidBody2D::WakeUp);                 // callable from callback lists
//         t.Operation("AddTorque", &RigidBody2D::AddTorque);           // one argument: float
//     }
//     NUDGE_REGISTER_COMPONENT(RigidBody2D)                            // in rigid_body_2d.cpp
//
// Field types: bool, integers, float/double, std::string, Vec2, Vec3, Color, enums with
// NUDGE_ENUM_TABLE, Layer, LayerMask, Handle<SceneObject>, Handle<AnyComponent>, SpriteRef,
// AudioClipRef, FontRef, FileRef, TemplateRef, DataAssetRef<T>, CallbackList<...>,
// std::vector of any of these, and plain records with their own static Describe.
// Operation argument types: none, bool, int, enums, float, std::string (by value or const&),
// SceneObject*, Handle<SceneObject>, T* and Handle<T> for component types T.
// Defaults are the values of a default-constructed instance. That instance (and the ones the
// loader checks values on) is not attached to an object: getters and setters of properties
// must work without GetObject().

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/content/type_info.h"

namespace nudge {

class Component;

namespace detail {

template <typename T, typename V>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(V T::*m) : m_member(m) {}
    bool Read(void* owner, const Json& v, ReadContext& ctx) const override {
        return FieldCodec<V>::Read(static_cast<T*>(owner)->*m_member, v, ctx);
    }
    Json Write(const void* owner, WriteContext& ctx) const override {
        return FieldCodec<V>::Write(static_cast<const T*>(owner)->*m_member, ctx);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        FieldCodec<V>::Copy(static_cast<const T*>(src)->*m_member, static_cast<T*>(dst)->*m_member, ctx);
    }

private:
    V T::*m_member;
};

template <typename T, typename V, typename Set, typename Get>
class PropertyAccess final : public FieldAccess {
public:
    PropertyAccess(Set s, Get g) : m_set(s), m_get(g) {}
    bool Read(void* owner, const Json& v, ReadContext& ctx) const override {
        T* o = static_cast<T*>(owner);
        // Only a record is read over its current value (a file may give some of its fields);
        // every other value is read whole, so loading calls no getter.
        V value{};
        if constexpr (IsDescribed<V>::value) value = (o->*m_get)();
        if (!FieldCodec<V>::Read(value, v, ctx)) return false;
        (o->*m_set)(value);
        return true;
    }
    Json Write(const void* owner, WriteContext& ctx) const override {
        return FieldCodec<V>::Write((static_cast<const T*>(owner)->*m_get)(), ctx);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        V from = (static_cast<const T*>(src)->*m_get)();
        V to{};
        FieldCodec<V>::Copy(from, to, ctx);
        (static_cast<T*>(dst)->*m_set)(to);
    }

private:
    Set m_set;
    Get m_get;
};

/// A field whose file value must pass a rule before it is read: check returns "" for a usable
/// value, else the message reported at the field's path.
template <typename V>
class CheckedAccess final : public FieldAccess {
public:
    using Rule = std::string (*)(const V&);
    CheckedAccess(std::shared_ptr<const FieldAccess> inner, Rule rule) : m_inner(std::move(inner)), m_rule(rule) {}
    bool Read(void* owner, const Json& v, ReadContext& ctx) const override {
        V value{};
        if (!FieldCodec<V>::Read(value, v, ctx)) return false;
        if (std::string why = m_rule(value); !why.empty()) {
            ctx.Error(why);
            return false;
        }
        return m_inner->Read(owner, v, ctx);
    }
    Json Write(const void* owner, WriteContext& ctx) const override { return m_inner->Write(owner, ctx); }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override { m_inner->Copy(src, dst, ctx); }

private:
    std::shared_ptr<const FieldAccess> m_inner;
    Rule m_rule;
};

/// A base class's field seen through a derived instance pointer.
template <typename D, typename B>
class UpcastAccess final : public FieldAccess {
public:
    explicit UpcastAccess(std::shared_ptr<const FieldAccess> inner) : m_inner(std::move(inner)) {}
    static void* Up(void* p) { return static_cast<B*>(static_cast<D*>(p)); }
    static const void* Up(const void* p) { return static_cast<const B*>(static_cast<const D*>(p)); }
    bool Read(void* owner, const Json& v, ReadContext& ctx) const override { return m_inner->Read(Up(owner), v, ctx); }
    Json Write(const void* owner, WriteContext& ctx) const override { return m_inner->Write(Up(owner), ctx); }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override { m_inner->Copy(Up(src), Up(dst), ctx); }

private:
    std::shared_ptr<const FieldAccess> m_inner;
};

template <typename A>
void FillArg(OperationInfo& op) {
    using Traits = ArgTraitsOf<A>;
    static_assert(Traits::kSupported,
                  "operation argument must be bool, int, an enum, float, std::string, SceneObject*, "
                  "Handle<SceneObject>, T* or Handle<T> of a component type");
    op.arg = Traits::kKind;
    if constexpr (Traits::kKind == ArgKind::Component) {
        using Target = typename Traits::Target;
        op.acceptArg = &AcceptAs<Target>;
        if constexpr (IsDescribed<Target>::value) op.argType = &TypeOf<Target>();
    }
}

template <typename T>
void* ObjectAs(Object* o) {
    return dynamic_cast<T*>(o);
}

template <typename T>
bool IsExactly(const Object* o) {
    return o && typeid(*o) == typeid(T);
}

} // namespace detail

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    /// A serialized member (a member of T or of one of its bases).
    template <typename V, typename C>
    TypeBuilder& Field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        static_assert(detail::FieldCodec<V>::kSupported, "unsupported field type (see type_builder.h)");
        V T::*m = member;
        Add(name, detail::FieldCodec<V>::Shape(), std::make_shared<detail::MemberAccess<T, V>>(m));
        return *this;
    }

    /// A serialized value read through a getter and written through a setter (loading uses the
    /// setter, so the setter's rules apply to content too).
    template <typename SC, typename SR, typename SA, typename GC, typename GR>
    TypeBuilder& Property(const char* name, SR (SC::*setter)(SA), GR (GC::*getter)() const) {
        using V = std::remove_cv_t<std::remove_reference_t<GR>>;
        static_assert(detail::FieldCodec<V>::kSupported, "unsupported property type (see type_builder.h)");
        using Set = SR (T::*)(SA);
        using Get = GR (T::*)() const;
        Set s = setter;
        Get g = getter;
        Add(name, detail::FieldCodec<V>::Shape(), std::make_shared<detail::PropertyAccess<T, V, Set, Get>>(s, g));
        return *this;
    }

    /// A rule the file value of an already named field must pass (see CheckedAccess); V is the
    /// field's value type. Content that breaks it is an error at the field's JSON path.
    template <typename V>
    TypeBuilder& Check(const char* name, std::string (*rule)(const V&)) {
        for (auto& f : m_info.fields)
            if (f.name == name) {
                f.access = std::make_shared<detail::CheckedAccess<V>>(f.access, rule);
                return *this;
            }
        throw std::logic_error(std::string("Check on unknown field ") + name);
    }

    /// An operation callable by name with no argument.
    template <typename C, typename R>
    TypeBuilder& Operation(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        OperationInfo op;
        op.name = name;
        R (T::*f)() = fn;
        op.call = [f](void* owner, const ArgValue&) { (static_cast<T*>(owner)->*f)(); };
        AddOp(std::move(op));
        return *this;
    }
    template <typename C, typename R>
    TypeBuilder& Operation(const char* name, R (C::*fn)() const) {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        OperationInfo op;
        op.name = name;
        R (T::*f)() const = fn;
        op.call = [f](void* owner, const ArgValue&) { (static_cast<T*>(owner)->*f)(); };
        AddOp(std::move(op));
        return *this;
    }
    /// An operation callable by name with one argument (type deduced).
    template <typename C, typename R, typename A>
    TypeBuilder& Operation(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>, "operation of another class");
        OperationInfo op;
        op.name = name;
        detail::FillArg<A>(op);
        R (T::*f)(A) = fn;
        op.call = [f](void* owner, const ArgValue& a) {
            (static_cast<T*>(owner)->*f)(detail::ArgTraitsOf<A>::From(a));
        };
        AddOp(std::move(op));
        return *this;
    }
    /// An operation given as a function of the instance (for overloads or adapters).
    template <typename A = void>
    TypeBuilder& OperationFn(const char* name, std::function<void(T&, const ArgValue&)> fn) {
        OperationInfo op;
        op.name = name;
        if constexpr (!std::is_void_v<A>) detail::FillArg<A>(op);
        op.call = [fn](void* owner, const ArgValue& a) { fn(*static_cast<T*>(owner), a); };
        AddOp(std::move(op));
        return *this;
    }

    /// Takes over every field and operation of a described base class B.
    template <typename B>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
        const TypeInfo& base = TypeOf<B>();
        m_info.base = &base;
        for (const FieldInfo& f : base.fields) {
            FieldInfo copy = f;
            copy.access = std::make_shared<detail::UpcastAccess<T, B>>(f.access);
            m_info.fields.push_back(std::move(copy));
        }
        for (const OperationInfo& o : base.operations) {
            OperationInfo copy = o;
            auto inner = o.call;
            copy.call = [inner](void* owner, const ArgValue& a) { inner(detail::UpcastAccess<T, B>::Up(owner), a); };
            AddOp(std::move(copy));
        }
        return *this;
    }

    /// Extra copying for instantiation, after the fields: hook(copy, original). For state that
    /// is not a registered field but must follow the copy.
    TypeBuilder& OnCopy(void (*hook)(T& copy, const T& original)) {
        m_info.copyHook = [hook](void* dst, const void* src) {
            hook(*static_cast<T*>(dst), *static_cast<const T*>(src));
        };
        return *this;
    }

    /// Remarks on loaded values that are not errors, printed by `nudge-tool check`:
    /// hook(instance, notes) appends one line per remark.
    TypeBuilder& ContentNotes(void (*hook)(const T& instance, std::vector<std::string>& notes)) {
        m_info.contentNotes = [hook](const void* owner, std::vector<std::string>& notes) {
            hook(*static_cast<const T*>(owner), notes);
        };
        return *this;
    }

    TypeInfo& Info() { return m_info; }

private:
    void Add(const char* name, ValueShape shape, std::shared_ptr<const FieldAccess> access) {
        for (auto& f : m_info.fields)
            if (f.name == name) { // a derived class re-describes a base field: the last one wins
                f.shape = std::move(shape);
                f.access = std::move(access);
                return;
            }
        m_info.fields.push_back({name, std::move(shape), std::move(access)});
    }
    void AddOp(OperationInfo op) {
        for (auto& o : m_info.operations)
            if (o.name == op.name) {
                o = std::move(op);
                return;
            }
        m_info.operations.push_back(std::move(op));
    }
    TypeInfo& m_info;
};

namespace detail {

template <typename T>
void BuildTypeInfo(TypeInfo& infoRef) {
    static_assert(IsDescribed<T>::value, "type has no static void Describe(TypeBuilder<T>&)");
    TypeInfo* info = &infoRef;
    if constexpr (std::is_base_of_v<Component, T>) {
        info->category = TypeInfo::Category::Component;
        info->fromObject = &ObjectAs<T>;
        info->isExactly = &IsExactly<T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->createComponent = [] { return std::unique_ptr<Component>(new T()); };
    } else {
        info->category = TypeInfo::Category::Record;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->createShared = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!info->FindOperation("SetEnabled")) { // every component can be switched from content
            OperationInfo op;
            op.name = "SetEnabled";
            op.arg = ArgKind::Bool;
            op.call = [](void* owner, const ArgValue& a) { static_cast<T*>(owner)->SetEnabled(a.b); };
            info->operations.push_back(std::move(op));
        }
    }
}

void RegisterNamed(TypeInfo& info, const char* name, TypeInfo::Category category);

} // namespace detail

template <typename T>
const TypeInfo& RegisterComponent(const char* name) {
    static_assert(std::is_base_of_v<Component, T>, "not a component");
    TypeInfo& info = const_cast<TypeInfo&>(TypeOf<T>());
    detail::RegisterNamed(info, name, TypeInfo::Category::Component);
    return info;
}

template <typename T>
const TypeInfo& RegisterDataAsset(const char* name) {
    TypeInfo& info = const_cast<TypeInfo&>(TypeOf<T>());
    detail::RegisterNamed(info, name, TypeInfo::Category::DataAsset);
    return info;
}

template <typename T>
const TypeInfo& RegisterRecord(const char* name) {
    TypeInfo& info = const_cast<TypeInfo&>(TypeOf<T>());
    detail::RegisterNamed(info, name, TypeInfo::Category::Record);
    return info;
}

} // namespace nudge
