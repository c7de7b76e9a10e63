/*
 * Builds a template's flat object list from JSON, with parents and children linked by index. The
 * parse goes depth first from ParseObject, appending objects, recording ids and queueing component
 * field values as raw JSON. CheckValues then reads the queued values into scratch components, and
 * CheckZeroScales looks for colliders under flattened objects; both need the parse to be complete,
 * since a reference may name an id defined further down and colliders may follow the scale.
 * Instances of other templates are copied in with their object indices and id scopes shifted.
 * Problems go to the FileContext and parsing continues with the next item.
 */
#include "engine/content/internal/template_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/content_limits.h"
#include "engine/content/field_codec.h"
#include "engine/content/internal/content_template_access.h"
#include "engine/content/type_registry.h"
#include "engine/core/world_limits.h"

namespace nudge::detail {

namespace {

using TObject = ContentTemplate::Object;
using TComponent = ContentTemplate::Component;
using A = ContentTemplateAccess;

// Levenshtein distance ignoring case, kept in two rows: prev is the finished row for the first i-1
// letters of a, cur the one being filled. "Sprit" against "sprite" gives 1, for the one inserted
// letter. The swap leaves the newest row in prev, which also holds the right answer (the length of
// b) when a is empty and the loop never runs.
int EditDistance(const std::string& a, const std::string& b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = int(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = int(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            int sub = prev[j - 1] + (std::tolower(a[i - 1]) == std::tolower(b[j - 1]) ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

/// " (did you mean "X"?)" for the closest component type name, or "".
std::string SuggestType(const std::string& name) {
    // The name comes from the file and can have any length, while the comparison costs the product
    // of both lengths for each registered type.
    if (name.size() > 64) return {};
    const TypeInfo* best = nullptr;
    // An exclusive limit: a third of the length, at least 1, plus one. A 9-letter name starts at
    // 4, so up to 3 edits qualify; a 2-letter name allows a single edit. On a tie the type listed
    // first stays.
    int bestD = std::max<int>(1, int(name.size()) / 3) + 1;
    for (const TypeInfo* t : TypeRegistry::All()) {
        if (t->category != TypeInfo::Category::Component) continue;
        int d = EditDistance(name, t->name);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best ? " (did you mean \"" + best->name + "\"?)" : std::string();
}

std::string FieldList(const TypeInfo& t) {
    std::string s;
    for (size_t i = 0; i < t.fields.size(); ++i) s += (i ? ", " : "") + t.fields[i].name;
    return s.empty() ? "it has no fields" : "fields: " + s;
}

} // namespace

// Scope 0 is this file's own and has to be pushed first: DefineId writes to index 0 and CopyNested
// appends after it. The template's path must already be set, because it is copied here.
TemplateBuilder::TemplateBuilder(ContentTemplate& t, FileContext& ctx) : m_t(t), m_ctx(ctx) {
    ctx.tmpl = &t;
    ctx.scope = 0;
    auto s = std::make_unique<ContentTemplate::IdScope>();
    s->file = A::Path(t);
    A::Scopes(t).push_back(std::move(s));
}

// A negative parent makes a root. The object is appended before its children are parsed, so a
// parent has a lower index than its children and the list is in depth-first order.
void TemplateBuilder::ParseObject(const Json& j, int parent) {
    if (!j.is_object()) {
        m_ctx.Error(
            "expected an object {\"name\", \"components\", \"children\", ...} or a template instance "
            "{\"template\": path}, got " +
            JsonTypeName(j));
        return;
    }
    if (j.contains("template")) {
        ParseInstance(j, parent);
        return;
    }
    CheckKeys(j, {"id", "name", "tag", "layer", "active", "transform", "components", "children", "comment"}, "object");
    int idx = NewObject(parent);
    ReadObjectProps(j, idx);
    // Component -1 means the id names the object itself; ParseComponent passes the component's
    // position instead.
    DefineId(j, {idx, -1});
    if (auto c = j.find("components"); c != j.end()) {
        PathStep at(m_ctx, "components");
        ParseComponents(*c, idx);
    }
    ParseChildren(j, idx);
}

void TemplateBuilder::CheckZeroScales() {
    // A collider under a zero scale has no shape: the body would fall through everything.
    // Collider types are the components named "...Collider2D".
    auto isCollider = [](const TypeInfo* t) {
        const std::string suffix = "Collider2D";
        // Following the base types makes a type derived from a collider count as well, whatever
        // its own name is.
        for (; t; t = t->base)
            if (t->name.size() >= suffix.size() &&
                t->name.compare(t->name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    };
    const auto& objs = A::Objects(m_t);
    for (const auto& [index, path] : m_zeroScales) {
        if (index < 0 || size_t(index) >= objs.size()) continue;
        // The scale acts on everything below the object, so the whole subtree is walked with an
        // explicit stack until one collider turns up.
        std::vector<int> todo{index};
        bool found = false;
        while (!todo.empty() && !found) {
            int at = todo.back();
            todo.pop_back();
            for (const auto& c : objs[size_t(at)].components) found = found || isCollider(c.type);
            for (int child : objs[size_t(at)].children) todo.push_back(child);
        }
        if (!found) continue;
        // The path steps of the parse are gone by now, so the path saved with the scale is put
        // back for the message and cleared afterwards.
        m_ctx.SetPathRoot(path);
        m_ctx.Error("a scale of 0 flattens the colliders of \"" + objs[size_t(index)].name +
                    "\" (and below) to nothing");
        m_ctx.SetPathRoot("");
    }
}

// Reads each queued value so that bad types, ranges and references show up at load. The queue
// holds indices rather than pointers because the object and component lists grow during the parse.
// Values copied from a nested template are not in the queue; only those written in this file are.
// Path and scope are set per value and reset at the end.
void TemplateBuilder::CheckValues() {
    for (const auto& [o, k, vi] : m_toCheck) {
        TComponent& comp = A::Objects(m_t)[size_t(o)].components[size_t(k)];
        const ContentTemplate::Value& v = comp.values[size_t(vi)];
        m_ctx.scope = v.scope;
        m_ctx.SetPathRoot(v.path);
        // The field accessor takes an untyped owner, so the pointer must come from the type's own
        // conversion and not directly from the scratch pointer.
        void* owner = comp.type->fromObject(comp.scratch.get());
        v.field->access->Read(owner, v.json, m_ctx);
    }
    m_ctx.SetPathRoot("");
    m_ctx.scope = 0;
}

// Links parent and child in both directions. Growing the list can move the objects, so a reference
// to an object does not survive this call; callers hold on to the index, and the parent is looked
// up only after the growth.
int TemplateBuilder::NewObject(int parent) {
    auto& objs = A::Objects(m_t);
    int idx = int(objs.size());
    objs.emplace_back();
    objs.back().parent = parent;
    objs.back().name = "Object";
    if (parent >= 0) objs[size_t(parent)].children.push_back(idx);
    return idx;
}

// An unknown key is reported but does not stop the known ones from being read. "comment" is
// accepted where the caller lists it, yet left out of the hint.
void TemplateBuilder::CheckKeys(const Json& j, std::initializer_list<const char*> keys, const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (known) continue;
        std::string list;
        for (const char* k : keys)
            if (std::string(k) != "comment") list += (list.empty() ? "" : ", ") + std::string(k);
        m_ctx.ErrorAt(it.key(), "unknown " + std::string(what) + " key \"" + it.key() + "\" (keys: " + list + ")");
    }
}

// Objects and components share one set of ids per file, so an object and a component cannot both
// use 7. The first definition keeps the id and later ones are reported with its path. Ids inside
// nested templates live in their own scopes and may repeat these.
void TemplateBuilder::DefineId(const Json& j, ContentTemplate::IdTarget target) {
    auto it = j.find("id");
    if (it == j.end()) return;
    PathStep at(m_ctx, "id");
    if (!it->is_number_integer()) {
        m_ctx.Error("expected an id (a whole number), got " + JsonTypeName(*it));
        return;
    }
    // An unsigned number may not fit int64_t, so it is capped at 2^62 before the cast; 2^63 would
    // otherwise turn negative.
    int64_t id =
        it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), 1ull << 62)) : it->get<int64_t>();
    auto prev = m_idPaths.find(id);
    if (prev != m_idPaths.end()) {
        m_ctx.Error("duplicate id " + std::to_string(id) + " (first used at " + prev->second + ")");
        return;
    }
    m_idPaths[id] = m_ctx.Path();
    A::Scopes(m_t)[0]->ids[id] = target;
}

// Touches only the properties whose keys are present. That lets new objects, instance roots and
// overrides share it: a missing key keeps the default or the value copied from the nested
// template.
void TemplateBuilder::ReadObjectProps(const Json& j, int idx) {
    TObject& o = A::Objects(m_t)[size_t(idx)];
    for (auto [key, out] : {std::pair<const char*, std::string*>{"name", &o.name}, {"tag", &o.tag}}) {
        if (auto it = j.find(key); it != j.end()) {
            PathStep at(m_ctx, key);
            FieldCodec<std::string>::Read(*out, *it, m_ctx);
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        PathStep at(m_ctx, "layer");
        ReadLayer(*it, o.layer, m_ctx);
    }
    if (auto it = j.find("active"); it != j.end()) {
        PathStep at(m_ctx, "active");
        FieldCodec<bool>::Read(o.active, *it, m_ctx);
    }
    if (auto it = j.find("transform"); it != j.end()) {
        PathStep at(m_ctx, "transform");
        ReadTransform(*it, o);
    }
}

// Each part is optional and applied on its own, so an override with only "rotation" keeps the
// position and scale the object had.
void TemplateBuilder::ReadTransform(const Json& j, TObject& o) {
    if (!j.is_object()) {
        m_ctx.Error("expected {\"position\": [x, y, z], \"rotation\": degrees, \"scale\": [x, y, z]}, got " +
                    JsonTypeName(j));
        return;
    }
    CheckKeys(j, {"position", "rotation", "scale"}, "transform");
    if (auto p = j.find("position"); p != j.end()) {
        PathStep at(m_ctx, "position");
        if (FieldCodec<Vec3>::Read(o.position, *p, m_ctx) &&
            std::max({std::fabs(o.position.x), std::fabs(o.position.y), std::fabs(o.position.z)}) >
                WorldLimits::kMaxCoordinate)
            m_ctx.Error("the position must be within " + std::to_string(int(WorldLimits::kMaxCoordinate)) +
                        " units of the origin on every axis");
    }
    if (auto r = j.find("rotation"); r != j.end()) {
        PathStep at(m_ctx, "rotation");
        FieldCodec<float>::Read(o.rotation, *r, m_ctx);
    }
    if (auto s = j.find("scale"); s != j.end()) {
        PathStep at(m_ctx, "scale");
        // [x, y] leaves z at 1.
        if (s->is_array() && s->size() == 2) {
            Vec2 s2;
            if (FieldCodec<Vec2>::Read(s2, *s, m_ctx)) o.scale = {s2.x, s2.y, 1.0f};
        } else if (Vec3 sc{1, 1, 1}; FieldCodec<Vec3>::Read(sc, *s, m_ctx)) {
            o.scale = sc;
        }
        // Tests the object's resulting scale, whichever form was read; after a failed read that is
        // the scale it had before.
        if (std::max({std::fabs(o.scale.x), std::fabs(o.scale.y), std::fabs(o.scale.z)}) > WorldLimits::kMaxScale)
            m_ctx.Error("the scale must be within " + std::to_string(int(WorldLimits::kMaxScale)) + " on every axis");
        // Only noted here, because a zero matters only with colliders at or below the object, and
        // those are not parsed yet. z is not tested: [2, 3, 0] passes. The index comes from
        // pointer subtraction, so o must be an element of the object list, not a copy.
        if (o.scale.x == 0.0f || o.scale.y == 0.0f)
            m_zeroScales.push_back({int(&o - A::Objects(m_t).data()), m_ctx.Path()});
    }
}

// For an instance, these children are appended after the ones copied from the nested template. A
// bad entry is reported by ParseObject and its siblings are still parsed.
void TemplateBuilder::ParseChildren(const Json& j, int idx) {
    auto c = j.find("children");
    if (c == j.end()) return;
    PathStep at(m_ctx, "children");
    if (!c->is_array()) {
        m_ctx.Error("expected a list of child objects, got " + JsonTypeName(*c));
        return;
    }
    for (size_t i = 0; i < c->size(); ++i) {
        PathStep item(m_ctx, i);
        ParseObject((*c)[i], idx);
    }
}

void TemplateBuilder::ParseComponents(const Json& list, int idx) {
    if (!list.is_array()) {
        m_ctx.Error("expected a list of components, got " + JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        PathStep item(m_ctx, i);
        ParseComponent(list[i], idx);
    }
}

// A rejected component is not added, so the components after it move up by one. On an instance
// root, k starts after the nested template's components, which keeps the indices of the copied ids
// valid.
void TemplateBuilder::ParseComponent(const Json& j, int idx) {
    if (!j.is_object()) {
        m_ctx.Error("expected a component {\"type\": name, \"fields\": {...}}, got " + JsonTypeName(j));
        return;
    }
    CheckKeys(j, {"type", "id", "enabled", "fields", "comment"}, "component");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        m_ctx.Error("component needs \"type\": the name of a component type");
        return;
    }
    std::string name = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type || type->category != TypeInfo::Category::Component) {
        m_ctx.ErrorAt("type", "unknown component \"" + name + "\"" + SuggestType(name));
        return;
    }
    if (!type->createComponent) {
        m_ctx.ErrorAt("type", "component \"" + name + "\" cannot be created (it is a base type)");
        return;
    }
    TObject& o = A::Objects(m_t)[size_t(idx)];
    int k = int(o.components.size());
    TComponent comp;
    comp.type = type;
    comp.scratch = type->createComponent();
    if (auto en = j.find("enabled"); en != j.end()) {
        PathStep at(m_ctx, "enabled");
        FieldCodec<bool>::Read(comp.enabled, *en, m_ctx);
    }
    // The component has to be in the list before AddValues, which looks it up again by idx and k.
    o.components.push_back(std::move(comp));
    DefineId(j, {idx, k});
    if (auto f = j.find("fields"); f != j.end()) {
        PathStep at(m_ctx, "fields");
        AddValues(*f, idx, k);
    }
}

// Stores the values without reading them; only the field names are checked here. Each value keeps
// its path, so CheckValues can report a problem at the place where it was written.
void TemplateBuilder::AddValues(const Json& fields, int idx, int k) {
    if (!fields.is_object()) {
        m_ctx.Error("expected an object of field values, got " + JsonTypeName(fields));
        return;
    }
    TComponent& comp = A::Objects(m_t)[size_t(idx)].components[size_t(k)];
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        PathStep at(m_ctx, it.key());
        const FieldInfo* f = comp.type->FindField(it.key());
        if (!f) {
            m_ctx.Error("unknown field \"" + it.key() + "\" of " + comp.type->name + " (" + FieldList(*comp.type) +
                        ")");
            continue;
        }
        // Scope 0 applies even when the component came from a nested template: references in a
        // value written here are looked up among this file's ids.
        ContentTemplate::Value v{f, it.value(), 0, m_ctx.Path()};
        // A component holds one value per field. With values for fields a and b at 0 and 1,
        // overriding b reuses 1 and leaves a alone, while a value for a new field c is added at 2.
        auto same = std::find_if(comp.values.begin(), comp.values.end(),
                                 [f](const ContentTemplate::Value& x) { return x.field == f; });
        int vi;
        if (same != comp.values.end()) {
            *same = std::move(v);
            vi = int(same - comp.values.begin());
        } else {
            comp.values.push_back(std::move(v));
            vi = int(comp.values.size() - 1);
        }
        m_toCheck.push_back({idx, k, vi});
    }
}

// The order of the steps decides what wins: the nested tree is copied first, then the instance's
// own keys change its root, then the overrides apply, and added components and children come last.
// Overrides therefore see only what the nested template brought in.
void TemplateBuilder::ParseInstance(const Json& j, int parent) {
    CheckKeys(j,
              {"template", "id", "name", "tag", "layer", "active", "transform", "overrides", "components", "children",
               "comment"},
              "template instance");
    // ParseObject comes here only when the key exists, and this const lookup relies on that.
    const Json& pathJ = j["template"];
    std::shared_ptr<const ContentTemplate> nested;
    {
        PathStep at(m_ctx, "template");
        if (!pathJ.is_string()) {
            m_ctx.Error("expected an object template path, got " + JsonTypeName(pathJ));
        } else if (m_ctx.CheckAsset(AssetKind::ObjectTemplate, pathJ.get<std::string>())) {
            nested = m_ctx.LoadTemplate(pathJ.get<std::string>());
            // An empty template is refused as well, since CopyNested returns the index of a root
            // that has to exist.
            if (nested && (nested->GetKind() != ContentTemplate::Kind::Template || nested->Objects().empty())) {
                m_ctx.Error("\"" + pathJ.get<std::string>() + "\" is a scene, not an object template");
                nested.reset();
            }
        }
    }
    if (!nested) return;
    // Checked before copying because nesting multiplies: ten instances of a 100-object template
    // add 1000 objects. Reaching the limit exactly is allowed.
    if (A::Objects(m_t).size() + nested->Objects().size() > ContentLimits::kMaxObjects) {
        m_ctx.ErrorAt("template", "nested templates expand to more than " + std::to_string(ContentLimits::kMaxObjects) +
                                      " objects");
        return;
    }
    int base = CopyNested(*nested, parent);
    ReadObjectProps(j, base);
    DefineId(j, {base, -1});
    if (auto o = j.find("overrides"); o != j.end()) {
        PathStep at(m_ctx, "overrides");
        ParseOverrides(*o, base);
    }
    if (auto c = j.find("components"); c != j.end()) {
        PathStep at(m_ctx, "components");
        ParseComponents(*c, base);
    }
    ParseChildren(j, base);
}

// Shifts everything by the current list sizes. With 5 objects and 3 scopes present, nested object
// 2 becomes 7, a child of nested object 0 gets parent 5, and a value of nested scope 0 moves to
// scope 3, where it still finds the nested file's ids. The nested root must be object 0, as only
// base is linked to the parent and returned.
int TemplateBuilder::CopyNested(const ContentTemplate& nested, int parent) {
    auto& objs = A::Objects(m_t);
    auto& scopes = A::Scopes(m_t);
    int base = int(objs.size());
    int scopeBase = int(scopes.size());
    for (const auto& s : nested.Scopes()) {
        auto copy = std::make_unique<ContentTemplate::IdScope>();
        copy->file = s->file;
        // The component index stays as it is, because each copied object keeps its components in
        // order, and -1 still means the object.
        for (const auto& [id, target] : s->ids) copy->ids[id] = {target.object + base, target.component};
        scopes.push_back(std::move(copy));
    }
    for (const TObject& no : nested.Objects()) {
        TObject o;
        o.name = no.name;
        o.tag = no.tag;
        o.layer = no.layer;
        o.active = no.active;
        o.position = no.position;
        o.rotation = no.rotation;
        o.scale = no.scale;
        o.parent = no.parent < 0 ? parent : no.parent + base;
        for (int c : no.children) o.children.push_back(c + base);
        for (const TComponent& nc : no.components) {
            TComponent c;
            c.type = nc.type;
            c.enabled = nc.enabled;
            // The scratch instance is shared with the nested template, so nothing from this file
            // may be read into it; ParseOverride swaps it first.
            c.scratch = nc.scratch;
            for (const auto& v : nc.values) c.values.push_back({v.field, v.json, v.scope + scopeBase, v.path});
            o.components.push_back(std::move(c));
        }
        objs.push_back(std::move(o));
    }
    if (parent >= 0) objs[size_t(parent)].children.push_back(base);
    return base;
}

// An empty path is the root itself. "Arm/Hand" finds Arm among the root's children, moves start to
// 4, finds Hand below Arm and returns it because no slash follows. Names must match exactly and
// the first matching sibling is taken; if it lacks the next part the result is -1, without trying
// a sibling of the same name.
int TemplateBuilder::FindInInstance(int root, const std::string& path) {
    if (path.empty()) return root;
    auto& objs = A::Objects(m_t);
    int cur = root;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int next = -1;
        for (int c : objs[size_t(cur)].children)
            if (objs[size_t(c)].name == part) {
                next = c;
                break;
            }
        if (next < 0) return -1;
        cur = next;
        if (slash == std::string::npos) return cur;
        start = slash + 1;
    }
}

// Overrides apply in list order and take effect at once: after one renames A to B, a later one has
// to use B in its path.
void TemplateBuilder::ParseOverrides(const Json& list, int root) {
    if (!list.is_array()) {
        m_ctx.Error("expected a list of overrides {\"object\"?, \"component\"?, \"fields\"?}, got " +
                    JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        PathStep item(m_ctx, i);
        ParseOverride(list[i], root);
    }
}

// Object properties are written straight into the copied object, while component fields are queued
// through AddValues. Without "component" only the former apply.
void TemplateBuilder::ParseOverride(const Json& e, int root) {
    if (!e.is_object()) {
        m_ctx.Error("expected an override {\"object\"?, \"component\"?, \"fields\"?}, got " + JsonTypeName(e));
        return;
    }
    CheckKeys(e, {"object", "component", "index", "fields", "name", "tag", "layer", "active", "transform", "comment"},
              "override");
    std::string path;
    if (auto p = e.find("object"); p != e.end()) {
        PathStep at(m_ctx, "object");
        FieldCodec<std::string>::Read(path, *p, m_ctx);
    }
    int target = FindInInstance(root, path);
    if (target < 0) {
        m_ctx.ErrorAt("object",
                      "the instance has no object \"" + path + "\" (paths are child names \"A/B\" below its root)");
        return;
    }
    ReadObjectProps(e, target);
    auto comp = e.find("component");
    auto fields = e.find("fields");
    if (comp == e.end()) {
        if (fields != e.end()) m_ctx.Error("an override with \"fields\" needs \"component\"");
        return;
    }
    int k = -1;
    {
        PathStep at(m_ctx, "component");
        const TypeInfo* type = comp->is_string() ? TypeRegistry::Find(comp->get<std::string>()) : nullptr;
        int64_t index = 0;
        if (auto ix = e.find("index"); ix != e.end() && ix->is_number_integer()) index = ix->get<int64_t>();
        if (!type) {
            m_ctx.Error("unknown component " + JsonTypeName(*comp) +
                        (comp->is_string() ? SuggestType(comp->get<std::string>()) : std::string()));
        } else {
            const auto& comps = A::Objects(m_t)[size_t(target)].components;
            // Counts the components that are of the named type or derive from it, from 0. If B and
            // C derive from A, then A with index 1 on [X, B, C] skips X, counts B as 0 and gives k
            // = 2 for C. A negative or too large index leaves k at -1.
            int64_t seen = 0;
            for (size_t c = 0; c < comps.size() && k < 0; ++c)
                if (comps[c].type->IsA(*type) && seen++ == index) k = int(c);
            if (k < 0)
                m_ctx.Error("object \"" + A::Objects(m_t)[size_t(target)].name + "\" of the instance has no " +
                            type->name + (index ? " number " + std::to_string(index) : std::string()));
        }
    }
    if (k >= 0 && fields != e.end()) {
        // Values from this file get a fresh check instance (the nested one is shared).
        TComponent& c = A::Objects(m_t)[size_t(target)].components[size_t(k)];
        // Repeating this for a second override of the same component loses nothing: values are
        // read only in CheckValues, which looks up the scratch instance by index and so fills the
        // latest one.
        c.scratch = c.type->createComponent();
        PathStep at(m_ctx, "fields");
        AddValues(*fields, target, k);
    }
}

} // namespace nudge::detail
