/*
 * Loads content files to find their errors and prints descriptions of the registered types.
 * CheckFiles() picks a loader for each file from its text, and in one case its name, then gathers
 * errors, notes and a summary before it prints anything. Scenes and templates go through two more
 * passes: ContentNotes() collects remarks that do not fail the file, and CheckDeferredTemplates()
 * loads the templates that the values name. Those loads go through the ContentLibrary cache, which
 * is cleared once at the end, so files in one run share it.
 */
#include "apps/nudge-tool/content_check.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "apps/nudge-tool/solution_check.h"
#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "monetization/ads/sim/sim_profile.h"

#include <nlohmann/json.hpp>

namespace nudge::tool {

namespace {

const char* CategoryName(TypeInfo::Category c) {
    switch (c) {
        case TypeInfo::Category::Component: return "component";
        case TypeInfo::Category::Record: return "record";
        case TypeInfo::Category::DataAsset: return "data asset";
        case TypeInfo::Category::SceneObject: return "scene object";
    }
    return "?";
}

// A component argument is shown by its concrete type where one is given, otherwise by the general
// name of its kind. An operation "attach" that takes a component type "Body" reads "attach(Body)",
// and one without an argument reads "attach()".
std::string OperationText(const OperationInfo& op) {
    if (op.arg == ArgKind::None) return op.name + "()";
    std::string arg = op.arg == ArgKind::Component && op.argType ? op.argType->name : ArgKindName(op.arg);
    return op.name + "(" + arg + ")";
}

/// The remarks of every component's type on its loaded values, as "object \"Name\": Type: remark".
std::vector<std::string> ContentNotes(const ContentTemplate& t) {
    std::vector<std::string> lines;
    for (const auto& obj : t.Objects())
        for (const auto& comp : obj.components) {
            // Remarks need both the hook and a loaded instance to run it on. fromObject turns the
            // scratch object into the pointer that contentNotes expects, so a component that lacks
            // one of these is passed over.
            if (!comp.type || !comp.type->contentNotes || !comp.scratch || !comp.type->fromObject) continue;
            std::vector<std::string> notes;
            comp.type->contentNotes(comp.type->fromObject(comp.scratch.get()), notes);
            for (const auto& n : notes) lines.push_back("object \"" + obj.name + "\": " + comp.type->name + ": " + n);
        }
    return lines;
}

// True for a template reference and, by recursion through the element shape, for a list of them. A
// list without an element shape counts as no.
bool IsTemplateShape(const ValueShape& s) {
    if (s.kind == FieldKind::Asset) return s.assetKind == AssetKind::ObjectTemplate;
    return s.kind == FieldKind::List && s.element && IsTemplateShape(*s.element);
}

/// Templates a file names but loads only when they are used (the game scene's levels): each
/// must load, and its errors are reported at the place that names it.
void CheckDeferredTemplates(const std::string& file, const ContentTemplate& t, std::vector<std::string>& errors) {
    for (const auto& o : t.Objects())
        for (const auto& c : o.components)
            for (const auto& v : c.values) {
                if (!IsTemplateShape(v.field->shape)) continue;
                std::vector<std::pair<std::string, std::string>> paths; // place, template path
                if (v.json.is_string()) paths.emplace_back(v.path, v.json.get<std::string>());
                // Each list entry gets its own place, so the error points at the exact element. At
                // path P, ["a.json", "", 5] yields P[0] and P[1]. The number is skipped here and
                // the empty path in the loop below.
                if (v.json.is_array())
                    for (size_t i = 0; i < v.json.size(); ++i)
                        if (v.json[i].is_string())
                            paths.emplace_back(v.path + "[" + std::to_string(i) + "]", v.json[i].get<std::string>());
                for (const auto& [place, path] : paths) {
                    if (path.empty()) continue;
                    std::vector<std::string> nested;
                    // A template that loads needs no further work, since its nested errors matter
                    // only on failure. They are then indented by two spaces to read as details of
                    // the line that names the place.
                    if (ContentLibrary::Template(path, &nested)) continue;
                    errors.push_back(file + ": " + place + ": the template \"" + path + "\" does not load");
                    for (const auto& e : nested) errors.push_back("  " + e);
                }
            }
}

} // namespace

int CheckFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    int bad = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << file << ": cannot be read\n";
            ++bad;
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::string kind = ContentLoader::KindOfText(text);
        std::vector<std::string> errors;
        std::vector<std::string> notes;
        std::string summary;
        // The order of the tests matters. A text with a kind goes to the content loaders even if
        // the file is named like a solution. Without a kind, the script test comes before the
        // profile test, and whatever neither of them claims reaches the template loader.
        if (kind.empty() && SolutionCheck::IsScript(file, text)) {
            summary = SolutionCheck::Check(file, text, errors);
        } else if (kind.empty() && monetization::SimProfile::IsProfileText(text)) {
            monetization::SimProfile profile;
            std::string error;
            // The profile is filled only to see whether it can be; afterwards just the success or
            // the error text is used.
            if (monetization::SimProfile::FromJson(nlohmann::json::parse(text), file, profile, error))
                summary = "ad simulation profile";
            else
                errors.push_back(error);
        } else if (kind == "data") {
            DataLoadResult r = ContentLoader::LoadDataText(text, file);
            errors = r.errors;
            // The type is read only after Ok(), as a failed load may have none to name.
            if (r.Ok()) summary = "data asset " + r.type->name;
        } else {
            // Unreadable files and unknown kinds get their error lines from the template loader.
            LoadResult r = ContentLoader::LoadText(text, file);
            errors = r.errors;
            if (r.Ok()) {
                const ContentTemplate& t = *r.content;
                summary = std::string(t.GetKind() == ContentTemplate::Kind::Scene ? "scene" : "template") + " \"" +
                          t.RootName() + "\", " + std::to_string(t.Objects().size()) + " objects, " +
                          std::to_string(t.ComponentCount()) + " components";
                notes = ContentNotes(t);
                // This can add errors after the summary has been set. The test below looks at
                // errors first, so such a summary is never printed.
                CheckDeferredTemplates(file, t, errors);
            }
        }
        if (!errors.empty()) {
            // Counts files, not errors: a file with five error lines adds one.
            ++bad;
            for (const auto& e : errors) err << e << "\n";
            continue;
        }
        out << file << ": ok, " << summary << "\n";
        // Notes go to out with the summary and leave the returned count as it is.
        for (const auto& note : notes) out << file << ": note: " << note << "\n";
    }
    // Cached templates hold component instances: they go while the engine is still there.
    ContentLibrary::Clear();
    return bad;
}

// Both layouts draw on the same data: the fields in their declared order, each looked up by name
// in the type's Defaults().
void ListTypes(std::ostream& out, bool markdown) {
    for (const TypeInfo* t : TypeRegistry::All()) {
        const Json& defaults = t->Defaults();
        if (markdown) {
            out << "### " << t->name << " (" << CategoryName(t->category) << ")\n\n";
            if (!t->fields.empty()) {
                out << "| field | kind | default |\n|---|---|---|\n";
                for (const auto& f : t->fields) {
                    auto d = defaults.find(f.name);
                    // A field without an entry in the defaults keeps its row with an empty value.
                    // dump() writes JSON, so a text default appears in quotes and can be told from
                    // a number.
                    out << "| `" << f.name << "` | " << f.shape.Describe() << " | `"
                        << (d == defaults.end() ? std::string() : d->dump()) << "` |\n";
                }
                // Markdown needs this blank line to end the table; otherwise the next line would
                // be read as another row.
                out << "\n";
            }
            if (!t->operations.empty()) {
                out << "Operations:";
                for (const auto& op : t->operations) out << " `" << OperationText(op) << "`";
                out << "\n\n";
            }
        } else {
            out << t->name << " (" << CategoryName(t->category) << ")\n";
            for (const auto& f : t->fields) {
                auto d = defaults.find(f.name);
                out << "  " << f.name << ": " << f.shape.Describe() << " = "
                    << (d == defaults.end() ? std::string() : d->dump()) << "\n";
            }
            for (const auto& op : t->operations) out << "  " << OperationText(op) << "\n";
        }
    }
}

} // namespace nudge::tool
