/*
 * Turns live object trees and data instances into content JSON and writes JSON to disk. For trees,
 * WriteRoots runs WriteObject over the roots twice: the first pass only collects which components
 * are referred to, the second produces the output. Both passes number the tree in the same way, so
 * it must not change between them. References out of the tree become null and are counted for one
 * warning.
 */
#include "engine/content/content_saver.h"

#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/content/field_codec.h"
#include "engine/content/type_registry.h"
#include "engine/core/component.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

/// File ids for a tree: objects get 1, 2, ... in tree order, components follow. Component ids
/// are written only for components something refers to.
class SaveContext final : public WriteContext {
public:
    // Walks the trees with its own stack instead of recursion. For a root A with children B and C,
    // each with one component, the objects get 1, 2 and 3 and their components 4, 5 and 6.
    explicit SaveContext(const std::vector<const SceneObject*>& roots) {
        std::vector<const SceneObject*> stack(roots.rbegin(), roots.rend());
        std::vector<const Component*> comps;
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            ids[o->Id().Pack()] = ++next;
            for (size_t k = 0; k < o->ComponentCount(); ++k) comps.push_back(o->ComponentAt(k));
            // Children are pushed last to first, so that the first is popped next; the roots are
            // reversed for the same reason.
            for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
        }
        for (const Component* c : comps) ids[c->Id().Pack()] = ++next;
    }
    // An empty or dead reference becomes null silently. A live target outside the saved roots also
    // becomes null but is counted.
    Json WriteRef(ObjectId id) override {
        if (id.IsNone() || !ObjectRegistry::Resolve(id)) return nullptr;
        auto it = ids.find(id.Pack());
        if (it == ids.end()) {
            ++outside;
            return nullptr;
        }
        // Only components are noted, since objects have their id written in any case.
        if (dynamic_cast<const Component*>(ObjectRegistry::Resolve(id))) referenced.insert(it->second);
        return Json{{"ref", it->second}};
    }
    // at() throws for anything the constructor did not visit, so o must belong to the saved roots.
    int64_t IdOf(const Object* o) const { return ids.at(o->Id().Pack()); }

    std::unordered_map<uint64_t, int64_t> ids;
    std::set<int64_t> referenced;
    int64_t next = 0;
    int outside = 0;
};

// Values equal to the defaults are left out. The defaults tested here match those of
// ContentTemplate::Object and must change together with them, or a saved tree would load with
// other values.
Json WriteObject(const SceneObject& o, SaveContext& ctx) {
    Json j = Json::object();
    j["id"] = ctx.IdOf(&o);
    j["name"] = o.Name();
    if (o.Tag() != "Untagged") j["tag"] = o.Tag();
    if (o.Layer() != 0) j["layer"] = o.Layer();
    if (!o.ActiveSelf()) j["active"] = false;
    Json t = Json::object();
    if (o.LocalPosition() != Vec3{}) t["position"] = detail::FieldCodec<Vec3>::Write(o.LocalPosition(), ctx);
    if (o.LocalRotation() != 0.0f) t["rotation"] = detail::ShortFloat(o.LocalRotation());
    if (o.LocalScale() != Vec3{1, 1, 1}) t["scale"] = detail::FieldCodec<Vec3>::Write(o.LocalScale(), ctx);
    if (!t.empty()) j["transform"] = std::move(t);
    Json comps = Json::array();
    for (size_t k = 0; k < o.ComponentCount(); ++k) {
        const Component* c = o.ComponentAt(k);
        if (c->IsDestroying()) continue;
        const TypeInfo* type = TypeRegistry::TypeOfComponent(*c);
        if (!type || !type->createComponent) {
            Log::Warning("save " + o.Name() + ": a component of an unregistered type was left out");
            continue;
        }
        Json cj = Json::object();
        cj["type"] = type->name;
        int64_t id = ctx.IdOf(c);
        // During the first pass this set is still filling: if C's component refers to A's, A has
        // already been written without the component id. That is why a second pass is needed.
        if (ctx.referenced.count(id)) cj["id"] = id;
        if (!c->Enabled()) cj["enabled"] = false;
        // The cast is only there to get the record pointer; WriteRecord also accepts const
        // instances, as SaveData shows.
        Json fields = detail::WriteRecord(*type, type->fromObject(const_cast<Component*>(c)), ctx);
        if (!fields.empty()) cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (!o.Child(i)->IsDestroying()) children.push_back(WriteObject(*o.Child(i), ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Json WriteRoots(const std::vector<const SceneObject*>& roots, std::vector<Json>& out) {
    // First pass finds which components are referred to; the second writes with their ids.
    SaveContext probe(roots);
    for (const SceneObject* r : roots) WriteObject(*r, probe);
    // A fresh context repeats the same numbering, so the ids found by the probe still fit. Its
    // outside count starts at zero, so each lost reference is counted once in the warning.
    SaveContext ctx(roots);
    ctx.referenced = probe.referenced;
    for (const SceneObject* r : roots) out.push_back(WriteObject(*r, ctx));
    if (ctx.outside > 0)
        Log::Warning("save: " + std::to_string(ctx.outside) +
                     " reference(s) to objects outside the saved tree were written as null");
    return nullptr;
}

} // namespace

Json ContentSaver::SaveTemplate(const SceneObject& root) {
    std::vector<Json> out;
    WriteRoots({&root}, out);
    Json j = Json::object();
    j["kind"] = "template";
    j["version"] = 1;
    j["root"] = std::move(out.front());
    return j;
}

Json ContentSaver::SaveScene(const std::vector<const SceneObject*>& roots) {
    std::vector<Json> out;
    WriteRoots(roots, out);
    Json j = Json::object();
    j["kind"] = "scene";
    j["version"] = 1;
    j["objects"] = Json(out);
    return j;
}

// The file carries no object ids that a reference could name, so object references are written as
// null, here without a warning.
Json ContentSaver::SaveData(const TypeInfo& type, const void* instance) {
    class NoRefs final : public WriteContext {
    public:
        Json WriteRef(ObjectId) override { return nullptr; }
    } ctx;
    Json j = Json::object();
    j["kind"] = "data";
    j["version"] = 1;
    j["type"] = type.name;
    j["fields"] = detail::WriteRecord(type, instance, ctx);
    return j;
}

bool ContentSaver::WriteFile(const Json& json, const std::string& filePath) {
    // Opening with trunc replaces what the file held before.
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("cannot write " + filePath);
        return false;
    }
    out << json.dump(2) << "\n";
    return bool(out);
}

} // namespace nudge
