/*
 * Picks one FieldCodec specialization per C++ type at compile time; each supported one offers
 * Shape, Read, Write and Copy. Simple values are handled in place, while enums, colours, layers,
 * callback lists and records pass to the plain functions declared first, which need no template.
 * Lists call the codec of their element and records go through their TypeInfo, so nested values
 * work to any depth. Read reports through the ReadContext and returns false on bad input. Copy
 * carries a CopyContext down so that handles inside nested values can be remapped.
 */
#pragma once
// Value codecs behind TypeBuilder: how each C++ field type reads from JSON, writes to JSON and
// copies with reference remapping. Internal to the registry; add a FieldCodec specialization
// here to teach the registry a new value type.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/callback_list.h"
#include "engine/content/lazy_template_ref.h"
#include "engine/content/layer.h"
#include "engine/content/type_info.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace nudge {

// Only declared here, because the codecs name these two inside templates. Code that uses a codec
// for a described type needs the definitions as well.
template <typename T>
const TypeInfo& TypeOf();
template <typename T>
class TypeBuilder;

namespace detail {

/// Short name of a JSON value's type for error lines ("a string", "an array").
std::string JsonTypeName(const Json& v);
/// The shortest decimal that reads back as the same float, as a double (so files show 1.1,
/// not 1.100000023841858).
double ShortFloat(float f);
// Takes an array of minCount to maxCount numbers or an object with keys from x, y, z, w. The
// caller fills out with defaults first, and expected is the phrase used in error messages.
bool ReadFloats(const Json& v, float* out, int minCount, int maxCount, ReadContext& ctx, const char* expected);
bool ReadColor(const Json& v, Color& out, ReadContext& ctx);
bool ReadLayer(const Json& v, int& out, ReadContext& ctx);
bool ReadLayerMask(const Json& v, uint32_t& out, ReadContext& ctx);
// The value travels as int64_t, so one function serves each enum type; the enum codec casts it
// back.
bool ReadEnum(const Json& v, const EnumTable& table, int64_t& out, ReadContext& ctx);
Json WriteEnum(const EnumTable& table, int64_t value);
// True with an empty out means that no asset was given.
bool ReadAssetPath(const Json& v, AssetKind kind, std::string& out, ReadContext& ctx);
// The callback functions take the base class, so they serve lists of every argument type.
bool ReadCallbacks(CallbackListBase& list, const Json& v, ReadContext& ctx);
Json WriteCallbacks(const CallbackListBase& list, WriteContext& ctx);
void CopyCallbacks(const CallbackListBase& src, CallbackListBase& dst, CopyContext& ctx);
bool ReadRecord(const TypeInfo& type, void* owner, const Json& v, ReadContext& ctx);
Json WriteRecord(const TypeInfo& type, const void* owner, WriteContext& ctx);
void CopyRecord(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx);
void SetTemplateRef(TemplateRef& ref, std::string path, std::shared_ptr<const ContentTemplate> t);

// True when T::Describe accepts a TypeBuilder<T>&. The call is only checked for validity and never
// made. A Describe with another signature does not raise an error here; T simply counts as not
// described.
template <typename T, typename = void>
struct IsDescribed : std::false_type {};
template <typename T>
struct IsDescribed<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

// Matches CallbackList itself and not classes derived from it, because the specialization compares
// exact types.
template <typename T>
struct IsCallbackList : std::false_type {};
template <typename... A>
struct IsCallbackList<CallbackList<A...>> : std::true_type {};

// Fallback for types without a codec; it has the flag but no functions. The second parameter is
// the slot for enable_if conditions. Two specializations may not both match one type, or the
// choice is ambiguous and the build fails, so a new condition has to exclude the types already
// covered.
template <typename V, typename = void>
struct FieldCodec {
    static constexpr bool kSupported = false;
};

// Takes only true and false; the numbers 0 and 1 are refused.
template <>
struct FieldCodec<bool> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Bool}; }
    static bool Read(bool& out, const Json& v, ReadContext& ctx) {
        if (!v.is_boolean()) {
            ctx.Error("expected true or false, got " + JsonTypeName(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
    static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

// Serves the integer types of each size. bool is integral too, so it is excluded here to keep its
// own codec.
template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Int}; }
    static bool Read(V& out, const Json& v, ReadContext& ctx) {
        // One wide type holds signed, unsigned and float input, so a single range check below
        // serves them all.
        long double x = 0;
        if (v.is_number_integer()) {
            x = v.is_number_unsigned() ? (long double)v.get<uint64_t>() : (long double)v.get<int64_t>();
        } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
            x = v.get<double>();
        } else {
            ctx.Error("expected a whole number, got " + JsonTypeName(v));
            return false;
        }
        // Has to come before the cast, since casting a floating value that does not fit an integer
        // type is undefined. For uint8_t, 300 is above 255 and -1 is below 0, so both are refused.
        if (x < (long double)std::numeric_limits<V>::min() || x > (long double)std::numeric_limits<V>::max()) {
            ctx.Error("number out of range");
            return false;
        }
        out = static_cast<V>(x);
        return true;
    }
    static Json Write(V v, WriteContext&) { return v; }
    static void Copy(const V& s, V& d, CopyContext&) { d = s; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Float}; }
    static bool Read(V& out, const Json& v, ReadContext& ctx) {
        if (!v.is_number()) {
            ctx.Error("expected a number, got " + JsonTypeName(v));
            return false;
        }
        double d = v.get<double>();
        // Compared as double before narrowing: 1e39 is a fine double but too large for a float
        // field, so it is refused there.
        if (!std::isfinite(d) || std::fabs(d) > (double)std::numeric_limits<V>::max()) {
            ctx.Error("number out of range");
            return false;
        }
        out = static_cast<V>(d);
        return true;
    }
    static Json Write(V v, WriteContext&) {
        // Only float needs shortening. A double is written as it is.
        if constexpr (std::is_same_v<V, float>)
            return ShortFloat(v);
        else
            return v;
    }
    static void Copy(const V& s, V& d, CopyContext&) { d = s; }
};

// Does not convert other types: the number 5 is refused where "5" is accepted.
template <>
struct FieldCodec<std::string> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::String}; }
    static bool Read(std::string& out, const Json& v, ReadContext& ctx) {
        if (!v.is_string()) {
            ctx.Error("expected a string, got " + JsonTypeName(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Vec2}; }
    static bool Read(Vec2& out, const Json& v, ReadContext& ctx) {
        // Read into a local array because ReadFloats may have stored the first number before it
        // finds the second one bad. The zeros stand in for keys missing from the object form.
        float f[2] = {0, 0};
        if (!ReadFloats(v, f, 2, 2, ctx, "[x, y]")) return false;
        out = {f[0], f[1]};
        return true;
    }
    static Json Write(Vec2 v, WriteContext&) { return Json::array({ShortFloat(v.x), ShortFloat(v.y)}); }
    static void Copy(const Vec2& s, Vec2& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Vec3}; }
    static bool Read(Vec3& out, const Json& v, ReadContext& ctx) {
        float f[3] = {0, 0, 0};
        // The minimum is 2, so [1, 2] is accepted and z stays 0 from the array above.
        if (!ReadFloats(v, f, 2, 3, ctx, "[x, y, z]")) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static Json Write(Vec3 v, WriteContext&) {
        return Json::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)});
    }
    static void Copy(const Vec3& s, Vec3& d, CopyContext&) { d = s; }
};

// Files may give colours as hex text, a list or an object, but Write gives a list of four numbers,
// which ReadColor takes back.
template <>
struct FieldCodec<Color> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Color}; }
    static bool Read(Color& out, const Json& v, ReadContext& ctx) { return ReadColor(v, out, ctx); }
    static Json Write(Color c, WriteContext&) {
        return Json::array({ShortFloat(c.r), ShortFloat(c.g), ShortFloat(c.b), ShortFloat(c.a)});
    }
    static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};

// Needs a NUDGE_ENUM_TABLE next to the enum; without one, the static_assert in EnumTableOf stops
// the build.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Enum};
        // The pointer stays good because the table is a static inside the function that the macro
        // defines.
        s.enumTable = &EnumTableOf<E>();
        return s;
    }
    static bool Read(E& out, const Json& v, ReadContext& ctx) {
        int64_t x = 0;
        if (!ReadEnum(v, EnumTableOf<E>(), x, ctx)) return false;
        out = static_cast<E>(x);
        return true;
    }
    static Json Write(E v, WriteContext&) { return WriteEnum(EnumTableOf<E>(), static_cast<int64_t>(v)); }
    static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Layer> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::Layer}; }
    // Passing out.value directly is fine here, since ReadLayer stores only when it succeeds.
    static bool Read(Layer& out, const Json& v, ReadContext& ctx) { return ReadLayer(v, out.value, ctx); }
    static Json Write(Layer v, WriteContext&) { return v.value; }
    static void Copy(const Layer& s, Layer& d, CopyContext&) { d = s; }
};

// Written as one number even when the file listed layers: [0, 3] is read and comes back as 9.
template <>
struct FieldCodec<LayerMask> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return {FieldKind::LayerMask}; }
    static bool Read(LayerMask& out, const Json& v, ReadContext& ctx) { return ReadLayerMask(v, out.bits, ctx); }
    static Json Write(LayerMask v, WriteContext&) { return v.bits; }
    static void Copy(const LayerMask& s, LayerMask& d, CopyContext&) { d = s; }
};

// Checks the C++ type through a plain function pointer, so that code which cannot name T can still
// test a candidate. Null gives false.
template <typename T>
bool AcceptAs(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

// Covers handles to scene objects and to components. A Handle to anything else has no codec.
template <typename T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>>> {
    static constexpr bool kSupported = true;
    static constexpr bool kObject = std::is_same_v<T, SceneObject>;
    // Null for scene objects and for component types without a Describe. In those cases the filter
    // carries no TypeInfo, and accept is what tells the C++ type.
    static const TypeInfo* Target() {
        if constexpr (!kObject && IsDescribed<T>::value)
            return &TypeOf<T>();
        else
            return nullptr;
    }
    static ValueShape Shape() {
        ValueShape s{kObject ? FieldKind::ObjectRef : FieldKind::ComponentRef};
        s.type = Target();
        return s;
    }
    // Finding the target is the context's job, because it depends on where the value is read. This
    // function only says what would fit and stores the id that comes back, so no pointer is kept.
    // When the reference cannot be resolved, out keeps its old value.
    static bool Read(Handle<T>& out, const Json& v, ReadContext& ctx) {
        RefFilter f;
        f.wantObject = kObject;
        f.componentType = Target();
        f.accept = &AcceptAs<T>;
        f.expected = Shape().Describe();
        ObjectId id;
        if (!ctx.ResolveRef(v, f, id)) return false;
        out = Handle<T>::FromId(id);
        return true;
    }
    static Json Write(const Handle<T>& h, WriteContext& ctx) { return ctx.WriteRef(h.Id()); }
    // The reason Copy takes a context at all: Remap may swap an id for that of a copied object. A
    // plain assignment would leave the copy pointing into the original tree.
    static void Copy(const Handle<T>& s, Handle<T>& d, CopyContext& ctx) { d = Handle<T>::FromId(ctx.Remap(s.Id())); }
};

// Stores the path once the context has accepted it; this codec loads nothing.
template <AssetKind K>
struct FieldCodec<AssetRef<K>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Asset};
        s.assetKind = K;
        return s;
    }
    static bool Read(AssetRef<K>& out, const Json& v, ReadContext& ctx) {
        std::string p;
        if (!ReadAssetPath(v, K, p, ctx)) return false;
        out = AssetRef<K>(p);
        return true;
    }
    // An unset reference is written as null, which ReadAssetPath reads back as unset.
    static Json Write(const AssetRef<K>& r, WriteContext&) { return r.IsSet() ? Json(r.Path()) : Json(); }
    static void Copy(const AssetRef<K>& s, AssetRef<K>& d, CopyContext&) { d = s; }
};

// Loads the template while reading, so the reference holds both the path and the loaded template.
template <>
struct FieldCodec<TemplateRef> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Asset};
        s.assetKind = AssetKind::ObjectTemplate;
        return s;
    }
    static bool Read(TemplateRef& out, const Json& v, ReadContext& ctx) {
        std::string p;
        if (!ReadAssetPath(v, AssetKind::ObjectTemplate, p, ctx)) return false;
        if (p.empty()) {
            out = TemplateRef();
            return true;
        }
        // Loading comes before out is touched, so a failed load keeps the old reference.
        auto t = ctx.LoadTemplate(p);
        if (!t) return false;
        SetTemplateRef(out, p, std::move(t));
        return true;
    }
    static Json Write(const TemplateRef& r, WriteContext&) { return r.Path().empty() ? Json() : Json(r.Path()); }
    static void Copy(const TemplateRef& s, TemplateRef& d, CopyContext&) { d = s; }
};

// Has the same shape and file form as TemplateRef, but Read stores only the path. Reading such a
// field therefore does not load the other template.
template <>
struct FieldCodec<LazyTemplateRef> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() { return FieldCodec<TemplateRef>::Shape(); }
    static bool Read(LazyTemplateRef& out, const Json& v, ReadContext& ctx) {
        std::string p;
        if (!ReadAssetPath(v, AssetKind::ObjectTemplate, p, ctx)) return false;
        out = p.empty() ? LazyTemplateRef() : LazyTemplateRef(p);
        return true;
    }
    static Json Write(const LazyTemplateRef& r, WriteContext&) { return r.Path().empty() ? Json() : Json(r.Path()); }
    static void Copy(const LazyTemplateRef& s, LazyTemplateRef& d, CopyContext&) { d = s; }
};

template <typename T>
struct FieldCodec<DataAssetRef<T>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Asset};
        s.assetKind = AssetKind::DataAsset;
        s.type = &TypeOf<T>();
        return s;
    }
    static bool Read(DataAssetRef<T>& out, const Json& v, ReadContext& ctx) {
        std::string p;
        if (!ReadAssetPath(v, AssetKind::DataAsset, p, ctx)) return false;
        if (p.empty()) {
            out = DataAssetRef<T>();
            return true;
        }
        auto a = ctx.LoadDataAsset(p, TypeOf<T>());
        if (!a) return false;
        // The cast is unchecked. It relies on LoadDataAsset returning an object of the type whose
        // TypeInfo was passed in.
        out = DataAssetRef<T>(std::static_pointer_cast<T>(a), p);
        return true;
    }
    static Json Write(const DataAssetRef<T>& r, WriteContext&) { return r.Path().empty() ? Json() : Json(r.Path()); }
    static void Copy(const DataAssetRef<T>& s, DataAssetRef<T>& d, CopyContext&) { d = s; }
};

// Exists only when the element type has a codec, so a list of unsupported elements is unsupported
// as well. Lists of lists work through the same rule.
template <typename E>
struct FieldCodec<std::vector<E>, std::enable_if_t<FieldCodec<E>::kSupported>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::List};
        s.element = std::make_shared<ValueShape>(FieldCodec<E>::Shape());
        return s;
    }
    static bool Read(std::vector<E>& out, const Json& v, ReadContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected an array, got " + JsonTypeName(v));
            return false;
        }
        // Elements are read into a fresh list that replaces out only if all of them succeed;
        // otherwise the old list stays whole.
        std::vector<E> items(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            PathStep item(ctx, i);
            // The read comes first in the expression, so it runs after a failure too and each bad
            // element is reported under its own index.
            ok = FieldCodec<E>::Read(items[i], v[i], ctx) && ok;
        }
        if (ok) out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<E>& items, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : items) a.push_back(FieldCodec<E>::Write(e, ctx));
        return a;
    }
    static void Copy(const std::vector<E>& s, std::vector<E>& d, CopyContext& ctx) {
        // Clearing first gives each element a fresh start instead of values left over from d. The
        // two lists must be different objects, because copying a list onto itself would empty it
        // here.
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(s[i], d[i], ctx);
    }
};

// All three operations go through the shared base class; only the shape needs the concrete type,
// for its argument kind.
template <typename L>
struct FieldCodec<L, std::enable_if_t<IsCallbackList<L>::value>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Callbacks};
        s.dynamicArg = L::kDynamicArgKind;
        return s;
    }
    static bool Read(L& out, const Json& v, ReadContext& ctx) { return ReadCallbacks(out, v, ctx); }
    static Json Write(const L& l, WriteContext& ctx) { return WriteCallbacks(l, ctx); }
    static void Copy(const L& s, L& d, CopyContext& ctx) { CopyCallbacks(s, d, ctx); }
};

// Describes plain nested structs held by value. Types derived from Object are excluded, so
// components cannot be embedded this way and are referred to by Handle instead.
template <typename R>
struct FieldCodec<R, std::enable_if_t<IsDescribed<R>::value && !std::is_base_of_v<Object, R> && std::is_class_v<R>>> {
    static constexpr bool kSupported = true;
    static ValueShape Shape() {
        ValueShape s{FieldKind::Record};
        s.type = &TypeOf<R>();
        return s;
    }
    static bool Read(R& out, const Json& v, ReadContext& ctx) { return ReadRecord(TypeOf<R>(), &out, v, ctx); }
    static Json Write(const R& r, WriteContext& ctx) { return WriteRecord(TypeOf<R>(), &r, ctx); }
    static void Copy(const R& s, R& d, CopyContext& ctx) {
        // Must come before CopyRecord. The assignment brings the original handles along, and
        // CopyRecord then replaces the registered ones with remapped ids; in the other order the
        // original ids would come back.
        if constexpr (std::is_copy_assignable_v<R>) d = s; // unregistered members too
        CopyRecord(TypeOf<R>(), &s, &d, ctx);
    }
};

} // namespace detail
} // namespace nudge
