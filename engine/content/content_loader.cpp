#include "engine/content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/content_assets.h"
#include "engine/content/field_codec.h"
#include "engine/content/template_refs.h"
#include "engine/log/log.h"

namespace nudge {

struct ContentTemplateAccess {
    static std::string& Path(ContentTemplate& t) { return t.m_path; }
    static ContentTemplate::Kind& Kind(ContentTemplate& t) { return t.m_kind; }
    static std::vector<ContentTemplate::Object>& Objects(ContentTemplate& t) { return t.m_objects; }
    static std::vector<std::unique_ptr<ContentTemplate::IdScope>>& Scopes(ContentTemplate& t) { return t.m_scopes; }
};

namespace {

using detail::JsonTypeName;
using TObject = ContentTemplate::Object;
using TComponent = ContentTemplate::Component;
using A = ContentTemplateAccess;

constexpr int kMaxJsonDepth = 200;
constexpr size_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxNestedFiles = 16;

/// Nesting depth of brackets outside strings; the JSON parser recurses per level.
int JsonDepth(const std::string& text) {
    int depth = 0, maxDepth = 0;
    bool inString = false, escape = false;
    for (char ch : text) {
        if (inString) {
            if (escape)
                escape = false;
            else if (ch == '\\')
                escape = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            maxDepth = std::max(maxDepth, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return maxDepth;
}

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

/// Parses text; on failure adds one error line and returns false.
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::vector<std::string>& errors) {
    if (text.size() > kMaxFileBytes) {
        errors.push_back(file + ": file is larger than 16 MB");
        return false;
    }
    if (JsonDepth(text) > kMaxJsonDepth) {
        errors.push_back(file + ": nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto colon = what.rfind(": ");
        std::string msg = colon == std::string::npos ? what : what.substr(colon + 2);
        errors.push_back(file + ": not valid JSON at " + LineColumn(text, e.byte ? e.byte - 1 : 0) + ": " + msg);
        return false;
    } catch (const std::exception& e) {
        errors.push_back(file + ": not valid JSON: " + e.what());
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& contentPath, std::string& text, std::vector<std::string>& errors) {
    std::string why;
    if (!ContentAssets::IsSafePath(contentPath, why)) {
        errors.push_back(contentPath + ": " + why);
        return false;
    }
    std::ifstream in(ContentAssets::FullPath(contentPath), std::ios::binary);
    if (!in) {
        errors.push_back(contentPath + ": file not found in the content folder (" + ContentAssets::Root() + ")");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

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

std::string SuggestType(const std::string& name) {
    if (name.size() > 64) return {};
    const TypeInfo* best = nullptr;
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

/// Reading context of one file being loaded: errors are "FILE: PATH: message".
class FileContext final : public ReadContext {
public:
    FileContext(std::string file, std::vector<std::string>& errors) : m_file(std::move(file)), m_errors(errors) {}

    void Error(const std::string& message) override {
        if (m_errors.size() < 500) m_errors.push_back(m_file + ": " + Path() + ": " + message);
    }
    bool ResolveRef(const Json& v, const RefFilter& filter, ObjectId& out) override {
        if (!tmpl) {
            if (v.is_null()) return true;
            Error("expected null: data assets cannot refer to scene objects");
            return false;
        }
        detail::RefTargets targets;
        targets.objectId = [](int) { return ObjectId{}; };
        ContentTemplate* t = tmpl;
        targets.component = [t](int o, int c) -> Object* {
            return A::Objects(*t)[size_t(o)].components[size_t(c)].scratch.get();
        };
        return detail::ResolveTemplateRef(*tmpl, scope, v, filter, targets, out, *this);
    }
    std::shared_ptr<const ContentTemplate> LoadTemplate(const std::string& path) override {
        std::vector<std::string> errs;
        auto t = ContentLibrary::Template(path, &errs);
        if (!t) {
            Error("object template \"" + path + "\" did not load");
            for (auto& e : errs)
                if (m_errors.size() < 500) m_errors.push_back("  " + e);
        }
        return t;
    }
    std::shared_ptr<void> LoadDataAsset(const std::string& path, const TypeInfo& type) override {
        std::vector<std::string> errs;
        auto a = ContentLibrary::Data(path, type, &errs);
        if (!a) {
            Error("data asset \"" + path + "\" did not load");
            for (auto& e : errs)
                if (m_errors.size() < 500) m_errors.push_back("  " + e);
        }
        return a;
    }

    ContentTemplate* tmpl = nullptr;
    int scope = 0;

private:
    std::string m_file;
    std::vector<std::string>& m_errors;
};

/// Builds a ContentTemplate from the parsed file, checking as it goes.
class Builder {
public:
    Builder(ContentTemplate& t, FileContext& ctx) : m_t(t), m_ctx(ctx) {
        ctx.tmpl = &t;
        ctx.scope = 0;
        auto s = std::make_unique<ContentTemplate::IdScope>();
        s->file = A::Path(t);
        A::Scopes(t).push_back(std::move(s));
    }

    void ParseObject(const Json& j, int parent) {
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
        CheckKeys(j, {"id", "name", "tag", "layer", "active", "transform", "components", "children", "comment"},
                  "object");
        int idx = NewObject(parent);
        ReadObjectProps(j, idx);
        DefineId(j, {idx, -1});
        if (auto c = j.find("components"); c != j.end()) {
            m_ctx.Push("components");
            ParseComponents(*c, idx);
            m_ctx.Pop();
        }
        ParseChildren(j, idx);
    }

    /// Checks the values read from this file on the detached instances.
    void CheckValues() {
        for (const auto& [o, k, vi] : m_toCheck) {
            TComponent& comp = A::Objects(m_t)[size_t(o)].components[size_t(k)];
            const ContentTemplate::Value& v = comp.values[size_t(vi)];
            m_ctx.scope = v.scope;
            m_ctx.SetPathRoot(v.path);
            void* owner = comp.type->fromObject(comp.scratch.get());
            v.field->access->Read(owner, v.json, m_ctx);
        }
        m_ctx.SetPathRoot("");
        m_ctx.scope = 0;
    }

private:
    int NewObject(int parent) {
        auto& objs = A::Objects(m_t);
        int idx = int(objs.size());
        objs.emplace_back();
        objs.back().parent = parent;
        objs.back().name = "Object";
        if (parent >= 0) objs[size_t(parent)].children.push_back(idx);
        return idx;
    }

    void CheckKeys(const Json& j, std::initializer_list<const char*> keys, const char* what) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) {
                std::string list;
                for (const char* k : keys)
                    if (std::string(k) != "comment") list += (list.empty() ? "" : ", ") + std::string(k);
                m_ctx.Push(it.key());
                m_ctx.Error("unknown " + std::string(what) + " key \"" + it.key() + "\" (keys: " + list + ")");
                m_ctx.Pop();
            }
        }
    }

    void DefineId(const Json& j, ContentTemplate::IdTarget target) {
        auto it = j.find("id");
        if (it == j.end()) return;
        m_ctx.Push("id");
        if (!it->is_number_integer()) {
            m_ctx.Error("expected an id (a whole number), got " + JsonTypeName(*it));
        } else {
            int64_t id = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), 1ull << 62))
                                                  : it->get<int64_t>();
            auto& ids = A::Scopes(m_t)[0]->ids;
            auto prev = m_idPaths.find(id);
            if (prev != m_idPaths.end()) {
                m_ctx.Error("duplicate id " + std::to_string(id) + " (first used at " + prev->second + ")");
            } else {
                m_idPaths[id] = m_ctx.Path();
                ids[id] = target;
            }
        }
        m_ctx.Pop();
    }

    void ReadObjectProps(const Json& j, int idx) {
        TObject& o = A::Objects(m_t)[size_t(idx)];
        auto str = [&](const char* key, std::string& out) {
            auto it = j.find(key);
            if (it == j.end()) return;
            m_ctx.Push(key);
            detail::FieldCodec<std::string>::Read(out, *it, m_ctx);
            m_ctx.Pop();
        };
        str("name", o.name);
        str("tag", o.tag);
        if (auto it = j.find("layer"); it != j.end()) {
            m_ctx.Push("layer");
            detail::ReadLayer(*it, o.layer, m_ctx);
            m_ctx.Pop();
        }
        if (auto it = j.find("active"); it != j.end()) {
            m_ctx.Push("active");
            detail::FieldCodec<bool>::Read(o.active, *it, m_ctx);
            m_ctx.Pop();
        }
        if (auto it = j.find("transform"); it != j.end()) {
            m_ctx.Push("transform");
            if (!it->is_object()) {
                m_ctx.Error("expected {\"position\": [x, y, z], \"rotation\": degrees, \"scale\": [x, y, z]}, got " +
                            JsonTypeName(*it));
            } else {
                CheckKeys(*it, {"position", "rotation", "scale"}, "transform");
                if (auto p = it->find("position"); p != it->end()) {
                    m_ctx.Push("position");
                    detail::FieldCodec<Vec3>::Read(o.position, *p, m_ctx);
                    m_ctx.Pop();
                }
                if (auto r = it->find("rotation"); r != it->end()) {
                    m_ctx.Push("rotation");
                    detail::FieldCodec<float>::Read(o.rotation, *r, m_ctx);
                    m_ctx.Pop();
                }
                if (auto s = it->find("scale"); s != it->end()) {
                    m_ctx.Push("scale");
                    Vec3 sc{1, 1, 1};
                    if (s->is_array() && s->size() == 2) {
                        Vec2 s2;
                        if (detail::FieldCodec<Vec2>::Read(s2, *s, m_ctx)) o.scale = {s2.x, s2.y, 1.0f};
                    } else if (detail::FieldCodec<Vec3>::Read(sc, *s, m_ctx)) {
                        o.scale = sc;
                    }
                    m_ctx.Pop();
                }
            }
            m_ctx.Pop();
        }
    }

    void ParseChildren(const Json& j, int idx) {
        auto c = j.find("children");
        if (c == j.end()) return;
        m_ctx.Push("children");
        if (!c->is_array()) {
            m_ctx.Error("expected a list of child objects, got " + JsonTypeName(*c));
        } else {
            for (size_t i = 0; i < c->size(); ++i) {
                m_ctx.Push(i);
                ParseObject((*c)[i], idx);
                m_ctx.Pop();
            }
        }
        m_ctx.Pop();
    }

    void ParseComponents(const Json& list, int idx) {
        if (!list.is_array()) {
            m_ctx.Error("expected a list of components, got " + JsonTypeName(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            m_ctx.Push(i);
            ParseComponent(list[i], idx);
            m_ctx.Pop();
        }
    }

    void ParseComponent(const Json& j, int idx) {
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
            m_ctx.Push("type");
            m_ctx.Error("unknown component \"" + name + "\"" + SuggestType(name));
            m_ctx.Pop();
            return;
        }
        if (!type->createComponent) {
            m_ctx.Push("type");
            m_ctx.Error("component \"" + name + "\" cannot be created (it is a base type)");
            m_ctx.Pop();
            return;
        }
        TObject& o = A::Objects(m_t)[size_t(idx)];
        int k = int(o.components.size());
        TComponent comp;
        comp.type = type;
        comp.scratch = type->createComponent();
        if (auto en = j.find("enabled"); en != j.end()) {
            m_ctx.Push("enabled");
            detail::FieldCodec<bool>::Read(comp.enabled, *en, m_ctx);
            m_ctx.Pop();
        }
        o.components.push_back(std::move(comp));
        DefineId(j, {idx, k});
        if (auto f = j.find("fields"); f != j.end()) {
            m_ctx.Push("fields");
            AddValues(*f, idx, k);
            m_ctx.Pop();
        }
    }

    /// Adds (or replaces) field values of component k of object idx from a "fields" object.
    void AddValues(const Json& fields, int idx, int k) {
        if (!fields.is_object()) {
            m_ctx.Error("expected an object of field values, got " + JsonTypeName(fields));
            return;
        }
        TComponent& comp = A::Objects(m_t)[size_t(idx)].components[size_t(k)];
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            m_ctx.Push(it.key());
            const FieldInfo* f = comp.type->FindField(it.key());
            if (!f) {
                m_ctx.Error("unknown field \"" + it.key() + "\" of " + comp.type->name + " (" + FieldList(*comp.type) +
                            ")");
            } else {
                ContentTemplate::Value v{f, it.value(), 0, m_ctx.Path()};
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
            m_ctx.Pop();
        }
    }

    void ParseInstance(const Json& j, int parent) {
        CheckKeys(j,
                  {"template", "id", "name", "tag", "layer", "active", "transform", "overrides", "components",
                   "children", "comment"},
                  "template instance");
        const Json& pathJ = j["template"];
        m_ctx.Push("template");
        std::shared_ptr<const ContentTemplate> nested;
        if (!pathJ.is_string()) {
            m_ctx.Error("expected an object template path, got " + JsonTypeName(pathJ));
        } else if (m_ctx.CheckAsset(AssetKind::ObjectTemplate, pathJ.get<std::string>())) {
            nested = m_ctx.LoadTemplate(pathJ.get<std::string>());
            if (nested && (nested->GetKind() != ContentTemplate::Kind::Template || nested->Objects().empty())) {
                m_ctx.Error("\"" + pathJ.get<std::string>() + "\" is a scene, not an object template");
                nested.reset();
            }
        }
        m_ctx.Pop();
        if (!nested) return;

        auto& objs = A::Objects(m_t);
        auto& scopes = A::Scopes(m_t);
        int base = int(objs.size());
        int scopeBase = int(scopes.size());
        for (const auto& s : nested->Scopes()) {
            auto copy = std::make_unique<ContentTemplate::IdScope>();
            copy->file = s->file;
            for (const auto& [id, target] : s->ids) copy->ids[id] = {target.object + base, target.component};
            scopes.push_back(std::move(copy));
        }
        for (const TObject& no : nested->Objects()) {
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
                c.scratch = nc.scratch;
                for (const auto& v : nc.values) c.values.push_back({v.field, v.json, v.scope + scopeBase, v.path});
                o.components.push_back(std::move(c));
            }
            objs.push_back(std::move(o));
        }
        if (parent >= 0) objs[size_t(parent)].children.push_back(base);
        ReadObjectProps(j, base);
        DefineId(j, {base, -1});
        if (auto o = j.find("overrides"); o != j.end()) {
            m_ctx.Push("overrides");
            ParseOverrides(*o, base);
            m_ctx.Pop();
        }
        if (auto c = j.find("components"); c != j.end()) {
            m_ctx.Push("components");
            ParseComponents(*c, base);
            m_ctx.Pop();
        }
        ParseChildren(j, base);
    }

    int FindInInstance(int root, const std::string& path) {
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

    void ParseOverrides(const Json& list, int root) {
        if (!list.is_array()) {
            m_ctx.Error("expected a list of overrides {\"object\"?, \"component\"?, \"fields\"?}, got " +
                        JsonTypeName(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            m_ctx.Push(i);
            const Json& e = list[i];
            if (!e.is_object()) {
                m_ctx.Error("expected an override {\"object\"?, \"component\"?, \"fields\"?}, got " + JsonTypeName(e));
                m_ctx.Pop();
                continue;
            }
            CheckKeys(
                e, {"object", "component", "index", "fields", "name", "tag", "layer", "active", "transform", "comment"},
                "override");
            std::string path;
            if (auto p = e.find("object"); p != e.end()) {
                m_ctx.Push("object");
                detail::FieldCodec<std::string>::Read(path, *p, m_ctx);
                m_ctx.Pop();
            }
            int target = FindInInstance(root, path);
            if (target < 0) {
                m_ctx.Push("object");
                m_ctx.Error("the instance has no object \"" + path +
                            "\" (paths are child names \"A/B\" below its root)");
                m_ctx.Pop();
                m_ctx.Pop();
                continue;
            }
            ReadObjectProps(e, target);
            auto comp = e.find("component");
            auto fields = e.find("fields");
            if (comp == e.end()) {
                if (fields != e.end()) m_ctx.Error("an override with \"fields\" needs \"component\"");
                m_ctx.Pop();
                continue;
            }
            m_ctx.Push("component");
            const TypeInfo* type = comp->is_string() ? TypeRegistry::Find(comp->get<std::string>()) : nullptr;
            int64_t index = 0;
            if (auto ix = e.find("index"); ix != e.end() && ix->is_number_integer()) index = ix->get<int64_t>();
            int k = -1;
            if (!type) {
                m_ctx.Error("unknown component " + JsonTypeName(*comp) +
                            (comp->is_string() ? SuggestType(comp->get<std::string>()) : std::string()));
            } else {
                const auto& comps = A::Objects(m_t)[size_t(target)].components;
                int64_t seen = 0;
                for (size_t c = 0; c < comps.size() && k < 0; ++c)
                    if (comps[c].type->IsA(*type) && seen++ == index) k = int(c);
                if (k < 0)
                    m_ctx.Error("object \"" + A::Objects(m_t)[size_t(target)].name + "\" of the instance has no " +
                                type->name + (index ? " number " + std::to_string(index) : std::string()));
            }
            m_ctx.Pop();
            if (k >= 0 && fields != e.end()) {
                // Values from this file get a fresh check instance (the nested one is shared).
                TComponent& c = A::Objects(m_t)[size_t(target)].components[size_t(k)];
                c.scratch = c.type->createComponent();
                m_ctx.Push("fields");
                AddValues(*fields, target, k);
                m_ctx.Pop();
            }
            m_ctx.Pop();
        }
    }

    ContentTemplate& m_t;
    FileContext& m_ctx;
    std::map<int64_t, std::string> m_idPaths;
    struct Check {
        int o, k, vi;
    };
    std::vector<Check> m_toCheck;
};

std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

struct Cache {
    std::map<std::string, std::shared_ptr<const ContentTemplate>> templates;
    std::map<std::string, std::pair<const TypeInfo*, std::shared_ptr<void>>> data;
};

Cache& GetCache() {
    static Cache cache;
    return cache;
}

} // namespace

std::string ContentLoader::KindOfText(const std::string& text) {
    if (JsonDepth(text) > kMaxJsonDepth) return {};
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    auto k = j.find("kind");
    if (k == j.end() || !k->is_string()) return {};
    std::string s = k->get<std::string>();
    return s == "template" || s == "scene" || s == "data" ? s : std::string();
}

LoadResult ContentLoader::LoadText(const std::string& text, const std::string& fileName) {
    LoadResult r;
    Json j;
    if (!ParseJson(text, fileName, j, r.errors)) return r;
    auto t = std::make_shared<ContentTemplate>();
    A::Path(*t) = fileName;
    FileContext ctx(fileName, r.errors);
    if (!j.is_object()) {
        ctx.Error(
            "expected an object {\"kind\": \"template\", \"root\": {...}} or {\"kind\": \"scene\", \"objects\": "
            "[...]}, got " +
            JsonTypeName(j));
        return r;
    }
    auto kind = j.find("kind");
    std::string k = kind != j.end() && kind->is_string() ? kind->get<std::string>() : std::string();
    if (k != "template" && k != "scene") {
        ctx.Push("kind");
        ctx.Error(k == "data" ? std::string("expected a template or a scene, got a data asset")
                              : "expected \"kind\": \"template\" or \"scene\", got " +
                                    (kind == j.end() ? std::string("nothing") : JsonTypeName(*kind)));
        ctx.Pop();
        return r;
    }
    Builder b(*t, ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "kind" || key == "version" || key == "comment" || (k == "template" && key == "root") ||
                     (k == "scene" && key == "objects");
        if (!known) {
            ctx.Push(key);
            ctx.Error("unknown key \"" + key + "\" (keys: kind, version, " + (k == "template" ? "root" : "objects") +
                      ")");
            ctx.Pop();
        }
    }
    if (auto v = j.find("version"); v != j.end() && !(v->is_number_integer() && v->get<int64_t>() == 1)) {
        ctx.Push("version");
        ctx.Error("expected version 1, got " + JsonTypeName(*v));
        ctx.Pop();
    }
    if (k == "template") {
        A::Kind(*t) = ContentTemplate::Kind::Template;
        auto root = j.find("root");
        if (root == j.end()) {
            ctx.Error("a template needs \"root\": its root object");
        } else {
            ctx.Push("root");
            b.ParseObject(*root, -1);
            ctx.Pop();
        }
    } else {
        A::Kind(*t) = ContentTemplate::Kind::Scene;
        auto objs = j.find("objects");
        if (objs == j.end() || !objs->is_array()) {
            ctx.Error("a scene needs \"objects\": a list of root objects");
        } else {
            for (size_t i = 0; i < objs->size(); ++i) {
                ctx.Push("objects");
                ctx.Push(i);
                b.ParseObject((*objs)[i], -1);
                ctx.Pop();
                ctx.Pop();
            }
        }
    }
    b.CheckValues();
    if (r.errors.empty()) r.content = std::move(t);
    return r;
}

LoadResult ContentLoader::LoadFile(const std::string& contentPath) {
    LoadResult r;
    std::string text;
    if (!ReadTextFile(contentPath, text, r.errors)) return r;
    return LoadText(text, contentPath);
}

DataLoadResult ContentLoader::LoadDataText(const std::string& text, const std::string& fileName,
                                           const TypeInfo* expected) {
    DataLoadResult r;
    Json j;
    if (!ParseJson(text, fileName, j, r.errors)) return r;
    FileContext ctx(fileName, r.errors);
    if (!j.is_object() || j.value("kind", Json()) != "data") {
        ctx.Error("expected a data asset {\"kind\": \"data\", \"type\": name, \"fields\": {...}}");
        return r;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "kind" && it.key() != "type" && it.key() != "fields" && it.key() != "version" &&
            it.key() != "comment") {
            ctx.Push(it.key());
            ctx.Error("unknown key \"" + it.key() + "\" (keys: kind, version, type, fields)");
            ctx.Pop();
        }
    auto typeIt = j.find("type");
    const TypeInfo* type =
        typeIt != j.end() && typeIt->is_string() ? TypeRegistry::Find(typeIt->get<std::string>()) : nullptr;
    if (!type || type->category != TypeInfo::Category::DataAsset || !type->createShared) {
        ctx.Push("type");
        ctx.Error("expected the name of a data asset type, got " +
                  (typeIt == j.end() ? std::string("nothing") : JsonTypeName(*typeIt)));
        ctx.Pop();
        return r;
    }
    if (expected && !type->IsA(*expected)) {
        ctx.Push("type");
        ctx.Error("expected a " + expected->name + " data asset, got " + type->name);
        ctx.Pop();
        return r;
    }
    std::shared_ptr<void> inst = type->createShared();
    if (auto f = j.find("fields"); f != j.end()) {
        ctx.Push("fields");
        detail::ReadRecord(*type, inst.get(), *f, ctx);
        ctx.Pop();
    }
    if (r.errors.empty()) {
        r.asset = std::move(inst);
        r.type = type;
    }
    return r;
}

DataLoadResult ContentLoader::LoadDataFile(const std::string& contentPath, const TypeInfo* expected) {
    DataLoadResult r;
    std::string text;
    if (!ReadTextFile(contentPath, text, r.errors)) return r;
    return LoadDataText(text, contentPath, expected);
}

std::shared_ptr<const ContentTemplate> ContentLibrary::Template(const std::string& contentPath,
                                                                std::vector<std::string>* errors) {
    Cache& cache = GetCache();
    if (auto it = cache.templates.find(contentPath); it != cache.templates.end()) return it->second;
    auto& stack = LoadingStack();
    std::vector<std::string> errs;
    if (std::find(stack.begin(), stack.end(), contentPath) != stack.end()) {
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        errs.push_back(contentPath + ": the template contains itself (" + chain + contentPath + ")");
    } else if (stack.size() >= kMaxNestedFiles) {
        errs.push_back(contentPath + ": templates nested more than " + std::to_string(kMaxNestedFiles) + " deep");
    } else {
        stack.push_back(contentPath);
        LoadResult r = ContentLoader::LoadFile(contentPath);
        stack.pop_back();
        if (r.Ok()) {
            cache.templates[contentPath] = r.content;
            return r.content;
        }
        errs = std::move(r.errors);
    }
    if (errors)
        errors->insert(errors->end(), errs.begin(), errs.end());
    else
        for (const auto& e : errs) Log::Error(e);
    return nullptr;
}

std::shared_ptr<void> ContentLibrary::Data(const std::string& contentPath, const TypeInfo& type,
                                           std::vector<std::string>* errors) {
    Cache& cache = GetCache();
    std::vector<std::string> errs;
    if (auto it = cache.data.find(contentPath); it != cache.data.end()) {
        if (it->second.first->IsA(type)) return it->second.second;
        errs.push_back(contentPath + ": expected a " + type.name + " data asset, got " + it->second.first->name);
    } else {
        auto& stack = LoadingStack();
        if (std::find(stack.begin(), stack.end(), contentPath) != stack.end() || stack.size() >= kMaxNestedFiles) {
            errs.push_back(contentPath + ": the data asset refers to itself or is nested too deep");
        } else {
            stack.push_back(contentPath);
            DataLoadResult r = ContentLoader::LoadDataFile(contentPath, &type);
            stack.pop_back();
            if (r.Ok()) {
                cache.data[contentPath] = {r.type, r.asset};
                return r.asset;
            }
            errs = std::move(r.errors);
        }
    }
    if (errors)
        errors->insert(errors->end(), errs.begin(), errs.end());
    else
        for (const auto& e : errs) Log::Error(e);
    return nullptr;
}

void ContentLibrary::Clear() {
    GetCache().templates.clear();
    GetCache().data.clear();
}

} // namespace nudge
