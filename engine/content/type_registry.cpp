/*
 * Keeps the table of content types by name and answers lookups by name or by live component. Types
 * enter through RegisterNamed, which names a description and passes it to Add; Find, All and
 * TypeOfComponent then read the same map. The map holds plain pointers, so a registered TypeInfo
 * must stay alive and in place. The rest turns kinds and shapes into text for messages and works
 * out a type's default values on demand.
 */
#include "engine/content/type_registry.h"

#include <algorithm>
#include <map>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

// A function-local static is constructed on first use, so registrations that run during static
// initialization of other source files find a ready map whatever the order.
std::map<std::string, TypeInfo*>& Types() {
    static std::map<std::string, TypeInfo*> types;
    return types;
}

/// Writes defaults: references are written as null (no file to point into).
class NullWriteContext final : public WriteContext {
public:
    Json WriteRef(ObjectId) override { return nullptr; }
};

} // namespace

// The switch has no default, so a compiler with switch warnings enabled can point out a kind added
// without a name; "?" covers values outside the listed ones.
const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "2D vector";
        case FieldKind::Vec3: return "3D vector";
        case FieldKind::Color: return "colour";
        case FieldKind::Enum: return "enum";
        case FieldKind::Layer: return "layer";
        case FieldKind::LayerMask: return "layer mask";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::Asset: return "asset";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
        case FieldKind::Callbacks: return "callback list";
    }
    return "?";
}

const char* AssetKindName(AssetKind k) {
    switch (k) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::ObjectTemplate: return "object template";
        case AssetKind::DataAsset: return "data asset";
        case AssetKind::Font: return "font";
        case AssetKind::File: return "file";
    }
    return "?";
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object reference";
        case ArgKind::Component: return "component reference";
    }
    return "?";
}

// Recurses through list elements: a List of ComponentRef to a type named RigidBody2D gives "list
// of reference to RigidBody2D". Type names are read at call time, so a type not yet registered
// gets the fallback text.
std::string ValueShape::Describe() const {
    switch (kind) {
        case FieldKind::Enum: return "enum " + (enumTable ? enumTable->TypeName() : std::string("?"));
        case FieldKind::ComponentRef:
            return "reference to " + (type && !type->name.empty() ? type->name : std::string("a component"));
        case FieldKind::ObjectRef: return "reference to a scene object";
        case FieldKind::Asset:
            // An unnamed data asset type falls through to the general form, "data asset path".
            if (assetKind == AssetKind::DataAsset && type && !type->name.empty()) return "data asset " + type->name;
            return std::string(AssetKindName(assetKind)) + " path";
        case FieldKind::List: return "list of " + (element ? element->Describe() : std::string("?"));
        case FieldKind::Record: return "record " + (type && !type->name.empty() ? type->name : std::string("?"));
        default: return FieldKindName(kind);
    }
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// Compares addresses, not names, so it relies on one TypeInfo per type. The walk starts at this
// type itself, so a type is also its own IsA.
bool TypeInfo::IsA(const TypeInfo& t) const {
    for (const TypeInfo* p = this; p; p = p->base)
        if (p == &t) return true;
    return false;
}

// Writes the fields of a temporary default instance and caches the result, so fields added after
// the first call do not appear. A type with neither factory gets an empty object.
const Json& TypeInfo::Defaults() const {
    if (m_defaults) return *m_defaults;
    auto d = std::make_unique<Json>(Json::object());
    NullWriteContext ctx;
    if (createComponent) {
        std::unique_ptr<Component> c = createComponent();
        // Field access casts the void* straight back to the owner type, so the pointer must come
        // from fromObject; a Component* passed as void* could hold a different address.
        void* owner = fromObject(c.get());
        for (const auto& f : fields) (*d)[f.name] = f.access->Write(owner, ctx);
    } else if (createShared) {
        std::shared_ptr<void> r = createShared();
        for (const auto& f : fields) (*d)[f.name] = f.access->Write(r.get(), ctx);
    }
    m_defaults = std::move(d);
    return *m_defaults;
}

// The name must be set before this call because it is the key. Adding the same description again
// is silent; for a different one the first entry stays.
void TypeRegistry::Add(TypeInfo& info) {
    auto& types = Types();
    auto it = types.find(info.name);
    if (it != types.end()) {
        if (it->second != &info) Log::Error("content type registered twice with the name " + info.name);
        return;
    }
    types[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    // The pseudo type is answered before the map is searched and is not stored there, so All()
    // does not list it.
    if (name == "SceneObject") return &SceneObjectType();
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t);
    return out;
}

const TypeInfo& TypeRegistry::SceneObjectType() {
    // Built once on the first call and never deleted, so references to it stay valid during
    // shutdown.
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = "SceneObject";
        t->category = TypeInfo::Category::SceneObject;
        t->fromObject = &detail::ObjectAs<SceneObject>;
        auto add = [t](const char* name, ArgKind arg, std::function<void(SceneObject&, const ArgValue&)> fn) {
            OperationInfo op;
            op.name = name;
            op.arg = arg;
            op.call = [fn](void* owner, const ArgValue& a) { fn(*static_cast<SceneObject*>(owner), a); };
            t->operations.push_back(std::move(op));
        };
        // The declared ArgKind and the ArgValue member read by the lambda must agree: Bool with
        // a.b, Float with a.f, String with a.s, Int with a.i.
        add("SetActive", ArgKind::Bool, [](SceneObject& o, const ArgValue& a) { o.SetActive(a.b); });
        add("Destroy", ArgKind::None, [](SceneObject& o, const ArgValue&) { o.Destroy(); });
        add("DestroyAfter", ArgKind::Float, [](SceneObject& o, const ArgValue& a) { o.Destroy(a.f); });
        add("SetTag", ArgKind::String, [](SceneObject& o, const ArgValue& a) { o.SetTag(a.s); });
        add("SetLayer", ArgKind::Int, [](SceneObject& o, const ArgValue& a) { o.SetLayer(a.i); });
        add("SetName", ArgKind::String, [](SceneObject& o, const ArgValue& a) { o.SetName(a.s); });
        return t;
    }();
    return *info;
}

const TypeInfo* TypeRegistry::TypeOfComponent(const Component& c) {
    // Only the exact class counts: copying or saving a subclass as its registered base would
    // silently change its type.
    const char* n = c.TypeName();
    if (n && *n) {
        const TypeInfo* t = Find(n);
        // Find can return the SceneObject pseudo type, which has no isExactly, hence the null
        // check before the call.
        if (t && t->isExactly && t->isExactly(&c)) return t;
    }
    // Covers a component whose TypeName() differs from its content name, as can happen when it was
    // registered under another name.
    for (auto& [name, t] : Types())
        if (t->category == TypeInfo::Category::Component && t->isExactly && t->isExactly(&c)) return t;
    return nullptr;
}

namespace detail {

// A non-empty name marks the description as registered. That makes a start-up call after the
// static registration a no-op, while a different name is logged and the first one kept.
void RegisterNamed(TypeInfo& info, const char* name, TypeInfo::Category category) {
    if (!info.name.empty()) {
        if (info.name != name) Log::Error(std::string("content type ") + info.name + " registered again as " + name);
        return;
    }
    info.name = name;
    info.category = category;
    TypeRegistry::Add(info);
}

} // namespace detail
} // namespace nudge
