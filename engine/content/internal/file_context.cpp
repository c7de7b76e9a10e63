/*
 * Collects the errors of one content file and reaches out to other content on its behalf. Each
 * message gets the file and the current JSON path in front, and every line goes through one capped
 * Add. When a nested template or data asset does not load, the failure is reported where it was
 * asked for, followed by that file's own lines, indented.
 */
#include "engine/content/internal/file_context.h"

#include "engine/content/content_limits.h"
#include "engine/content/content_loader.h"
#include "engine/content/internal/content_template_access.h"
#include "engine/content/template_refs.h"

namespace nudge::detail {

using A = ContentTemplateAccess;

void FileContext::Add(std::string line) {
    if (m_errors.size() < ContentLimits::kMaxErrorsPerFile) m_errors.push_back(std::move(line));
}

void FileContext::Error(const std::string& message) { Add(m_file + ": " + Path() + ": " + message); }

bool FileContext::ResolveRef(const Json& v, const RefFilter& filter, ObjectId& out) {
    if (!tmpl) {
        if (v.is_null()) return true;
        Error("expected null: data assets cannot refer to scene objects");
        return false;
    }
    RefTargets targets;
    // Nothing is live while a file is being checked, so an object reference yields a default id
    // and a component reference yields that component's scratch instance.
    targets.objectId = [](int) { return ObjectId{}; };
    ContentTemplate* t = tmpl;
    targets.component = [t](int o, int c) -> Object* {
        return A::Objects(*t)[size_t(o)].components[size_t(c)].scratch.get();
    };
    return ResolveTemplateRef(*tmpl, scope, v, filter, targets, out, *this);
}

std::shared_ptr<const ContentTemplate> FileContext::LoadTemplate(const std::string& path) {
    std::vector<std::string> errs;
    auto t = ContentLibrary::Template(path, &errs);
    if (!t) {
        Error("object template \"" + path + "\" did not load");
        for (auto& e : errs) Add("  " + e);
    }
    return t;
}

std::shared_ptr<void> FileContext::LoadDataAsset(const std::string& path, const TypeInfo& type) {
    std::vector<std::string> errs;
    auto a = ContentLibrary::Data(path, type, &errs);
    if (!a) {
        Error("data asset \"" + path + "\" did not load");
        for (auto& e : errs) Add("  " + e);
    }
    return a;
}

} // namespace nudge::detail
