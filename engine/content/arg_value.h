/*
 * Carries one loosely typed argument between content, callback lists and operations. ArgValue
 * holds the value beside a kind tag, and ArgTraits maps a C++ parameter type to that kind at
 * compile time, with To packing a value and From unpacking it. References travel as object ids, so
 * a stored argument keeps no pointer to its target; the id is looked up through a Handle when it
 * is used.
 */
#pragma once
// The argument a callback list passes to an operation called by name: none, a bool, an int, a
// float, a text, or a reference to a scene object or component.

#include <string>
#include <type_traits>

#include "engine/content/field_kind.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace nudge {

/// A tagged argument value; only the member of its kind is meaningful.
struct ArgValue {
    // The factories below set the kind and its one member together; the other members keep their
    // defaults. Nothing converts between kinds, so a reader that expects an int gets 0 from
    // Float(2.5f).
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    /// Object or component (reads as none once destroyed).
    ObjectId ref;

    static ArgValue None() { return {}; }
    static ArgValue Bool(bool v) {
        ArgValue a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static ArgValue Int(int v) {
        ArgValue a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static ArgValue Float(float v) {
        ArgValue a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static ArgValue String(std::string v) {
        ArgValue a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static ArgValue ObjectRef(ObjectId id) {
        ArgValue a;
        a.kind = ArgKind::Object;
        a.ref = id;
        return a;
    }
    // Shares the ref member with ObjectRef, so the kind alone tells whether the id names an object
    // or a component.
    static ArgValue ComponentRef(ObjectId id) {
        ArgValue a;
        a.kind = ArgKind::Component;
        a.ref = id;
        return a;
    }
};

namespace detail {

/// Conversion between C++ argument types and ArgValue (bool, int, float, strings, enums as int,
/// SceneObject*/T* and Handle<T>).
template <typename A, typename = void>
struct ArgTraits {
    // Fallback for types without a specialization, such as double or std::any. Callers test this
    // flag before they touch kKind, From or To, which do not exist here.
    static constexpr bool kSupported = false;
};
template <>
struct ArgTraits<bool> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Bool;
    static bool From(const ArgValue& v) { return v.b; }
    static ArgValue To(bool x) { return ArgValue::Bool(x); }
};
template <>
struct ArgTraits<int> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Int;
    static int From(const ArgValue& v) { return v.i; }
    static ArgValue To(int x) { return ArgValue::Int(x); }
};
template <typename E>
struct ArgTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Int;
    // Casts the stored int without a range check, so a number that matches no enumerator still
    // gets through.
    static E From(const ArgValue& v) { return static_cast<E>(v.i); }
    static ArgValue To(E x) { return ArgValue::Int(static_cast<int>(x)); }
};
template <>
struct ArgTraits<float> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Float;
    static float From(const ArgValue& v) { return v.f; }
    static ArgValue To(float x) { return ArgValue::Float(x); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::String;
    // Returns a reference into v, so the ArgValue must outlive its use.
    static const std::string& From(const ArgValue& v) { return v.s; }
    static ArgValue To(const std::string& x) { return ArgValue::String(x); }
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Object;
    // Looks the id up at the moment of the call, whereas the Handle specialization below passes
    // the id on and leaves the lookup to the receiver.
    static SceneObject* From(const ArgValue& v) { return Handle<SceneObject>::FromId(v.ref).Get(); }
    // A null pointer becomes a default id, while the kind stays Object.
    static ArgValue To(const SceneObject* x) { return ArgValue::ObjectRef(x ? x->Id() : ObjectId{}); }
};
template <typename T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    // The is_base_of test needs T to be a complete type wherever this is instantiated.
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Component;
    using Target = T;
    static T* From(const ArgValue& v) { return Handle<T>::FromId(v.ref).Get(); }
    static ArgValue To(const T* x) { return ArgValue::ComponentRef(x ? x->Id() : ObjectId{}); }
};
template <>
struct ArgTraits<Handle<SceneObject>> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Object;
    static Handle<SceneObject> From(const ArgValue& v) { return Handle<SceneObject>::FromId(v.ref); }
    static ArgValue To(const Handle<SceneObject>& x) { return ArgValue::ObjectRef(x.Id()); }
};
template <typename T>
struct ArgTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool kSupported = true;
    static constexpr ArgKind kKind = ArgKind::Component;
    using Target = T;
    static Handle<T> From(const ArgValue& v) { return Handle<T>::FromId(v.ref); }
    static ArgValue To(const Handle<T>& x) { return ArgValue::ComponentRef(x.Id()); }
};

// Strips the reference and outer const first, so a parameter declared const std::string& finds the
// std::string specialization.
template <typename A>
using ArgTraitsOf = ArgTraits<std::remove_cv_t<std::remove_reference_t<A>>>;

} // namespace detail
} // namespace nudge
