/*
 * Creates live objects from a loaded template or from an existing object tree. Both ways work in
 * two passes inside one lifecycle batch: first all objects and components are created, then field
 * values are filled in, because a field may refer to something created later. Template values are
 * read from JSON through LiveContext, while live trees are copied field by field through
 * RemapContext. Results are held as handles while the batch ends and are looked up again
 * afterwards. CopyComponentFields uses the same field copy between two existing components.
 */
#include "engine/content/instantiate.h"

#include <unordered_map>

#include "engine/content/content_loader.h"
#include "engine/content/field_codec.h"
#include "engine/content/template_refs.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

using TObject = ContentTemplate::Object;

/// Reads the template's values into the live copy; errors (only possible when the registry
/// changed since loading) go to the log.
class LiveContext final : public ReadContext {
public:
    // Keeps references to all three arguments, two of them inside the lambdas, so they must
    // outlive the context. Both tables are indexed by the object's position in the template.
    LiveContext(const ContentTemplate& t, const std::vector<SceneObject*>& objects,
                const std::vector<std::vector<Component*>>& components)
        : m_t(t) {
        m_targets.objectId = [&objects](int o) { return objects[size_t(o)] ? objects[size_t(o)]->Id() : ObjectId{}; };
        m_targets.component = [&components](int o, int c) -> Object* { return components[size_t(o)][size_t(c)]; };
    }
    // Puts the template path and the value's own path before the message. With current "a" and a
    // nested path "b" the line reads "a.b"; at the value itself nothing is appended.
    void Error(const std::string& message) override {
        std::string where = current ? *current : std::string();
        std::string sub = Path();
        if (sub != "(top)") where += "." + sub;
        Log::Error(m_t.Path() + ": " + where + ": " + message);
    }
    bool ResolveRef(const Json& v, const RefFilter& filter, ObjectId& out) override {
        return detail::ResolveTemplateRef(m_t, scope, v, filter, m_targets, out, *this);
    }
    std::shared_ptr<const ContentTemplate> LoadTemplate(const std::string& path) override {
        return ContentLibrary::Template(path);
    }
    std::shared_ptr<void> LoadDataAsset(const std::string& path, const TypeInfo& type) override {
        return ContentLibrary::Data(path, type);
    }
    bool CheckAsset(AssetKind, const std::string&) override { return true; } // checked when loaded

    // Build sets both before each value: scope is passed on to the reference lookup, and current
    // points at a path owned by the template.
    int scope = 0;
    const std::string* current = nullptr;

private:
    const ContentTemplate& m_t;
    detail::RefTargets m_targets;
};

// An explicit pose wins over keepWorldPose. The meaning of pos, rot and scale depends on the case:
// world values when keepWorldPose is set and there is a parent, local values otherwise.
void PlaceRoot(SceneObject* o, SceneObject* parent, const InstantiateOptions& opt, Vec3 pos, float rot, Vec3 scale) {
    if (opt.setPose) {
        o->SetPosition(opt.position);
        o->SetRotation(opt.rotation);
        o->SetLocalScale(scale);
    } else if (opt.keepWorldPose && parent) {
        o->SetPosition(pos);
        o->SetRotation(rot);
        Vec3 ps = parent->LossyScale();
        // The local scale is the world scale divided by the parent's: 6 under a parent scaled by 2
        // becomes 3. A parent scale near zero leaves the value undivided, which avoids a division
        // by zero.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        o->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
        o->SetLocalPosition(pos);
        o->SetLocalRotation(rot);
        o->SetLocalScale(scale);
    }
}

// Creates the template's objects in list order and returns the roots that still exist after the
// batch. With allRoots false only the first root and its descendants are made.
std::vector<SceneObject*> Build(const ContentTemplate& t, SceneObject* parent, const InstantiateOptions& opt,
                                bool allRoots) {
    const auto& objs = t.Objects();
    std::vector<SceneObject*> roots;
    if (objs.empty()) return roots;
    Engine& engine = Engine::Current();
    size_t count = objs.size();
    if (!allRoots) {
        // A template has one root; everything before the second root belongs to it.
        for (size_t i = 1; i < objs.size(); ++i)
            if (objs[i].parent < 0) {
                count = i;
                break;
            }
    }
    std::vector<SceneObject*> live(count, nullptr);
    std::vector<std::vector<Component*>> comps(count);
    engine.BeginLifecycleBatch();
    for (size_t i = 0; i < count; ++i) {
        const TObject& src = objs[i];
        bool root = src.parent < 0;
        // Parents have to come before their children in the list, since live is filled in that
        // same order.
        SceneObject* p = root ? parent : live[size_t(src.parent)];
        SceneObject* o = engine.CreateObject(src.name, p);
        live[i] = o;
        // Setters are skipped for the values a new object is taken to start with: this tag, layer
        // 0, active, and the plain pose below.
        if (src.tag != "Untagged") o->SetTag(src.tag);
        if (src.layer != 0) o->SetLayer(src.layer);
        if (!src.active) o->SetActive(false);
        if (root) {
            PlaceRoot(o, p, opt, src.position, src.rotation, src.scale);
            roots.push_back(o);
        } else {
            if (src.position != Vec3{}) o->SetLocalPosition(src.position);
            if (src.rotation != 0.0f) o->SetLocalRotation(src.rotation);
            if (src.scale != Vec3{1, 1, 1}) o->SetLocalScale(src.scale);
        }
        comps[i].reserve(src.components.size());
        for (const auto& c : src.components) {
            std::unique_ptr<Component> inst = c.type->createComponent();
            if (!c.enabled) inst->SetEnabled(false);
            // The raw pointer is stored before the move, because inst is empty after Attach. The
            // order matches the template's component list, which the second pass relies on.
            comps[i].push_back(inst.get());
            o->Attach(std::move(inst));
        }
    }
    LiveContext ctx(t, live, comps);
    for (size_t i = 0; i < count; ++i) {
        const TObject& src = objs[i];
        for (size_t k = 0; k < src.components.size(); ++k) {
            const auto& c = src.components[k];
            if (c.values.empty()) continue;
            // Fields expect the address that fromObject gives, which need not be that of the
            // Component base.
            void* owner = c.type->fromObject(comps[i][k]);
            for (const auto& v : c.values) {
                ctx.scope = v.scope;
                ctx.current = &v.path;
                // The result is not used: errors go to the log through the context, and the
                // remaining values are still read.
                v.field->access->Read(owner, v.json, ctx);
            }
        }
    }
    // Handles replace the raw pointers here, because an object may be destroyed while the batch
    // ends. A root that is gone is dropped from the result.
    std::vector<Handle<SceneObject>> handles(roots.begin(), roots.end());
    engine.EndLifecycleBatch();
    roots.clear();
    for (auto& h : handles)
        if (SceneObject* o = h.Get()) roots.push_back(o);
    return roots;
}

/// Maps ids of the original tree to ids of its copy.
class RemapContext final : public CopyContext {
public:
    // An id that is not in the map lies outside the copied tree, so the copy keeps referring to
    // the same outside object.
    ObjectId Remap(ObjectId id) const override {
        auto it = map.find(id.Pack());
        return it == map.end() ? id : it->second;
    }
    // Holds objects and components together, keyed by packed id. It must be complete before any
    // fields are copied.
    std::unordered_map<uint64_t, ObjectId> map;
};

// For copies between two existing components, where references keep their targets.
class IdentityContext final : public CopyContext {
public:
    ObjectId Remap(ObjectId id) const override { return id; }
};

// One component and its copy, remembered until the whole tree exists. Both must be of the type
// given here.
struct CopyPair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

void CopyFields(const CopyPair& p, CopyContext& ctx) {
    // fromObject takes a non-const pointer, hence the cast; the source is only read.
    const void* src = p.type->fromObject(const_cast<Component*>(p.from));
    void* dst = p.type->fromObject(p.to);
    for (const auto& f : p.type->fields) f.access->Copy(src, dst, ctx);
    // Hooks run after the fields, so they see the copied values. The type's own hook comes first,
    // then those of its bases from the nearest up, each with pointers converted by that base.
    if (p.type->copyHook) p.type->copyHook(dst, src);
    for (const TypeInfo* b = p.type->base; b; b = b->base)
        if (b->copyHook) b->copyHook(b->fromObject(p.to), b->fromObject(const_cast<Component*>(p.from)));
}

} // namespace

SceneObject* Instantiate(const ContentTemplate& tmpl, SceneObject* parent, InstantiateOptions options) {
    auto roots = Build(tmpl, parent, options, false);
    // Null when the template is empty or its root did not survive the end of the batch.
    return roots.empty() ? nullptr : roots.front();
}

std::vector<SceneObject*> InstantiateScene(const ContentTemplate& scene) { return Build(scene, nullptr, {}, true); }

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, InstantiateOptions options) {
    Engine& engine = original.GetEngine();
    RemapContext remap;
    std::vector<CopyPair> pairs;
    engine.BeginLifecycleBatch();
    struct Item {
        const SceneObject* src;
        SceneObject* parent;
    };
    // An explicit stack replaces recursion. Each item carries the parent for its copy, so a parent
    // is always created before its children.
    std::vector<Item> stack{{&original, parent}};
    SceneObject* rootCopy = nullptr;
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        const SceneObject* src = it.src;
        SceneObject* o = engine.CreateObject(src->Name(), it.parent);
        remap.map[src->Id().Pack()] = o->Id();
        o->SetTag(src->Tag());
        if (src->Layer() != 0) o->SetLayer(src->Layer());
        if (!src->ActiveSelf()) o->SetActive(false);
        // True only for the first item, the original itself. Objects below it keep their local
        // pose.
        if (!rootCopy) {
            rootCopy = o;
            // World values go with keepWorldPose and local values with the rest, as PlaceRoot
            // expects.
            PlaceRoot(o, it.parent, options, options.keepWorldPose ? src->Position() : src->LocalPosition(),
                      options.keepWorldPose ? src->Rotation() : src->LocalRotation(),
                      options.keepWorldPose ? src->LossyScale() : src->LocalScale());
        } else {
            o->SetLocalPosition(src->LocalPosition());
            o->SetLocalRotation(src->LocalRotation());
            o->SetLocalScale(src->LocalScale());
        }
        for (size_t k = 0; k < src->ComponentCount(); ++k) {
            const Component* c = src->ComponentAt(k);
            if (c->IsDestroying()) continue;
            const TypeInfo* type = TypeRegistry::TypeOfComponent(*c);
            if (!type || !type->createComponent) {
                Log::Warning("instantiate " + src->Name() + ": a component of an unregistered type was not copied");
                continue;
            }
            std::unique_ptr<Component> inst = type->createComponent();
            if (!c->Enabled()) inst->SetEnabled(false);
            Component* raw = inst.get();
            // Components are mapped as well, so a handle to a component within the tree follows to
            // its copy.
            remap.map[c->Id().Pack()] = raw->Id();
            o->Attach(std::move(inst));
            pairs.push_back({c, raw, type});
        }
        // Children in order: push in reverse so the first child is copied first.
        for (size_t i = src->ChildCount(); i-- > 0;) {
            const SceneObject* ch = src->Child(i);
            if (!ch->IsDestroying()) stack.push_back({ch, o});
        }
    }
    // Waits until the walk is finished, because only then does the map know each object that a
    // field may refer to.
    for (const auto& p : pairs) CopyFields(p, remap);
    Handle<SceneObject> h(rootCopy);
    engine.EndLifecycleBatch();
    return h.Get();
}

// Captures the path by value, so the factory can outlive the argument. The file is asked for on
// each call, and a scene that does not load creates nothing.
Engine::SceneFactory SceneFromFile(const std::string& contentPath) {
    return [contentPath](Engine&) {
        if (auto scene = ContentLibrary::Template(contentPath)) InstantiateScene(*scene);
    };
}

// Both components must have the same registered type; otherwise nothing is changed. References
// keep their targets, so a handle to from still points to from.
bool CopyComponentFields(const Component& from, Component& to) {
    const TypeInfo* type = TypeRegistry::TypeOfComponent(from);
    if (!type || TypeRegistry::TypeOfComponent(to) != type) return false;
    IdentityContext ctx;
    CopyFields({&from, &to, type}, ctx);
    return true;
}

} // namespace nudge
