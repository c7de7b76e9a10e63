/*
 * Turns a file-local reference into the id of an object or component. The reference's form is
 * checked first, then its id is looked up in the given scope, and an optional child path moves on
 * from the object found. The filter then decides whether the object itself or one of its
 * components is the answer. Ids and instances come from the caller's callbacks, so the same steps
 * serve live objects and the loader's detached ones. The first problem is reported through the
 * context and ends the work.
 */
#include "engine/content/template_refs.h"

#include "engine/content/field_codec.h"
#include "engine/content/type_registry.h"

namespace nudge::detail {

std::string DescribeObject(const ContentTemplate& tmpl, int o) {
    return "object \"" + tmpl.Objects()[size_t(o)].name + "\"";
}

namespace {

// Follows one name per turn, so "A/B" looks for A among the children of o, then B among those of
// A. With equal names the first child wins; a missing name gives -1.
int FindPath(const ContentTemplate& tmpl, int o, const std::string& path) {
    size_t start = 0;
    int cur = o;
    while (cur >= 0) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int next = -1;
        for (int c : tmpl.Objects()[size_t(cur)].children)
            if (tmpl.Objects()[size_t(c)].name == part) {
                next = c;
                break;
            }
        if (next < 0 || slash == std::string::npos) return next;
        cur = next;
        start = slash + 1;
    }
    return -1;
}

} // namespace

bool ResolveTemplateRef(const ContentTemplate& tmpl, int scope, const Json& v, const RefFilter& filter,
                        const RefTargets& targets, ObjectId& out, ReadContext& ctx) {
    // Cleared first, so a null reference and every failure leave the target unset rather than
    // holding an old id.
    out = {};
    if (v.is_null()) return true;
    const char* form = "{\"ref\": id} (with optional \"path\", \"component\", \"index\") or null";
    if (!v.is_object() || !v.contains("ref")) {
        ctx.Error("expected " + filter.expected + ": " + form + ", got " + JsonTypeName(v));
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "ref" && it.key() != "path" && it.key() != "component" && it.key() != "index") {
            ctx.Error("unknown reference key \"" + it.key() + "\" (keys: ref, path, component, index)");
            return false;
        }
    const Json& idv = v["ref"];
    if (!idv.is_number_integer()) {
        ctx.Error("expected an id (a whole number) in \"ref\", got " + JsonTypeName(idv));
        return false;
    }
    // Large unsigned ids are capped at 2^62 before the cast; otherwise 18446744073709551615 would
    // turn into -1 and could match a negative id.
    int64_t id =
        idv.is_number_unsigned() ? int64_t(std::min<uint64_t>(idv.get<uint64_t>(), 1ull << 62)) : idv.get<int64_t>();
    if (scope < 0 || size_t(scope) >= tmpl.Scopes().size()) {
        ctx.Error("reference outside any file");
        return false;
    }
    // Ids are looked up only in this scope, so the same number may stand for something else in
    // another scope of the template.
    const auto& ids = tmpl.Scopes()[size_t(scope)]->ids;
    auto found = ids.find(id);
    if (found == ids.end()) {
        ctx.Error("unresolved reference: no object or component has id " + std::to_string(id) + " in this file");
        return false;
    }
    int o = found->second.object;
    int c = found->second.component;
    const ContentTemplate::Object& obj = tmpl.Objects()[size_t(o)];
    (void)obj;
    if (auto p = v.find("path"); p != v.end()) {
        if (!p->is_string() || p->get<std::string>().empty()) {
            ctx.Error("expected a child path \"A/B\" in \"path\", got " + JsonTypeName(*p));
            return false;
        }
        if (c >= 0) {
            ctx.Error("\"path\" needs the id of an object, got the id of a component");
            return false;
        }
        int child = FindPath(tmpl, o, p->get<std::string>());
        if (child < 0) {
            ctx.Error("unresolved reference: " + DescribeObject(tmpl, o) + " has no child \"" + p->get<std::string>() +
                      "\"");
            return false;
        }
        o = child;
    }
    const auto& comps = tmpl.Objects()[size_t(o)].components;
    const TypeInfo* named = nullptr;
    if (auto n = v.find("component"); n != v.end()) {
        // The lookup result is assigned inside the condition; the category test after it runs only
        // when a type was found.
        if (!n->is_string() || !(named = TypeRegistry::Find(n->get<std::string>())) ||
            named->category != TypeInfo::Category::Component) {
            ctx.Error("unknown component " + JsonTypeName(*n) + " in reference");
            return false;
        }
    }
    int64_t index = 0;
    if (auto ix = v.find("index"); ix != v.end()) {
        if (!ix->is_number_integer() || ix->get<int64_t>() < 0) {
            ctx.Error("expected a component index 0, 1, ... in \"index\", got " + JsonTypeName(*ix));
            return false;
        }
        index = ix->get<int64_t>();
    }

    // A component's id is accepted here too and gives the object that holds it. Any required
    // component type is tested on the object reached after following the path.
    if (filter.wantObject) {
        if (filter.componentType) {
            bool has = false;
            for (const auto& comp : comps) has = has || comp.type->IsA(*filter.componentType);
            if (!has) {
                ctx.Error("expected " + filter.expected + ": " + DescribeObject(tmpl, o) + " has no " +
                          filter.componentType->name + " component");
                return false;
            }
        }
        out = targets.objectId(o);
        return true;
    }

    // A component is wanted.
    auto passes = [&](int k) {
        // The optional name is tested against the described type and the filter against the actual
        // instance. A component without an instance never passes.
        if (named && !comps[size_t(k)].type->IsA(*named)) return false;
        Object* inst = targets.component(o, k);
        return inst && (!filter.accept || filter.accept(inst));
    };
    int pick = -1;
    if (c >= 0 && !v.contains("path")) {
        // An id that names a component picks exactly that one, so "index" plays no part and a
        // mismatch is an error rather than a search for another.
        if (passes(c))
            pick = c;
        else {
            ctx.Error("expected " + filter.expected + ", got the id of a " + comps[size_t(c)].type->name);
            return false;
        }
    } else {
        int64_t seen = 0;
        // seen grows only for components that pass, so index counts matches, not slots. If slots 1
        // and 2 pass and index is 1, slot 1 raises seen to 1 and slot 2 is picked.
        for (size_t k = 0; k < comps.size() && pick < 0; ++k)
            if (passes(int(k)) && seen++ == index) pick = int(k);
        if (pick < 0) {
            ctx.Error("expected " + filter.expected + ": " + DescribeObject(tmpl, o) + " has no " +
                      (index > 0 ? "component number " + std::to_string(index) + " of that kind" : "such component"));
            return false;
        }
    }
    Object* inst = targets.component(o, pick);
    out = inst ? inst->Id() : ObjectId{};
    return true;
}

} // namespace nudge::detail
