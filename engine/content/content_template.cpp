/*
 * Answers simple questions about a loaded template's flat object list and builds TemplateRef
 * handles, which pair a content path with the shared template.
 */
#include "engine/content/content_template.h"

#include "engine/content/asset_ref.h"
#include "engine/content/content_loader.h"
#include "engine/content/field_codec.h"
#include "engine/log/log.h"

namespace nudge {

// Gives indices in list order; a negative parent marks a root.
std::vector<int> ContentTemplate::Roots() const {
    std::vector<int> out;
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].parent < 0) out.push_back(int(i));
    return out;
}

size_t ContentTemplate::ComponentCount() const {
    size_t n = 0;
    for (const auto& o : m_objects) n += o.components.size();
    return n;
}

TemplateRef::TemplateRef(std::shared_ptr<const ContentTemplate> t)
    : m_path(t ? t->Path() : std::string()), m_template(std::move(t)) {}

// Passing an error list keeps the library from logging, so each error is logged once, here. On
// failure the returned reference is left as default-constructed.
TemplateRef TemplateRef::Load(const std::string& contentPath) {
    std::vector<std::string> errors;
    auto t = ContentLibrary::Template(contentPath, &errors);
    for (const auto& e : errors) Log::Error(e);
    TemplateRef r;
    if (t) detail::SetTemplateRef(r, contentPath, std::move(t));
    return r;
}

// Sets path and template in one call so that the two stay matched.
struct TemplateRefAccess {
    static void Set(TemplateRef& r, std::string path, std::shared_ptr<const ContentTemplate> t) {
        r.m_path = std::move(path);
        r.m_template = std::move(t);
    }
};

namespace detail {
void SetTemplateRef(TemplateRef& ref, std::string path, std::shared_ptr<const ContentTemplate> t) {
    TemplateRefAccess::Set(ref, std::move(path), std::move(t));
}
} // namespace detail

} // namespace nudge
