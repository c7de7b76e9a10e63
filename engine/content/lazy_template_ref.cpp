/*
 * Resolves a template on demand: one already held is returned directly, otherwise every call asks
 * the content library again, because nothing is stored here.
 */
#include "engine/content/lazy_template_ref.h"

#include "engine/content/content_loader.h"
#include "engine/log/log.h"

namespace nudge {

LazyTemplateRef::LazyTemplateRef(const TemplateRef& loaded) : m_path(loaded.Path()), m_loaded(loaded.Shared()) {}

std::shared_ptr<const ContentTemplate> LazyTemplateRef::Load(std::vector<std::string>* errors) const {
    if (m_loaded) return m_loaded;
    if (m_path.empty()) return nullptr;
    return ContentLibrary::Template(m_path, errors);
}

} // namespace nudge
