#pragma once
// A reference to an object template that is loaded on first use rather than with the file that
// names it: a scene listing many levels still loads when one level file is broken, and the broken
// level fails alone, where it is played. The path itself is checked with the naming file.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"

namespace nudge {

class ContentTemplate;

class LazyTemplateRef {
public:
    LazyTemplateRef() = default;
    /// An already loaded template (code and tests).
    LazyTemplateRef(const TemplateRef& loaded); // NOLINT(google-explicit-constructor): a loaded ref is a lazy one
    /// The template at a content path, loaded when first asked for.
    explicit LazyTemplateRef(std::string contentPath) : m_path(std::move(contentPath)) {}

    const std::string& Path() const { return m_path; }
    bool IsSet() const { return m_loaded != nullptr || !m_path.empty(); }
    explicit operator bool() const { return IsSet(); }
    bool operator==(const LazyTemplateRef& o) const { return m_path == o.m_path && m_loaded == o.m_loaded; }
    bool operator!=(const LazyTemplateRef& o) const { return !(*this == o); }

    /// The template (the content library loads each path once); nullptr when unset or when it
    /// does not load, with its error lines added to errors (or logged when errors is nullptr).
    std::shared_ptr<const ContentTemplate> Load(std::vector<std::string>* errors = nullptr) const;

private:
    std::string m_path;
    std::shared_ptr<const ContentTemplate> m_loaded;
};

} // namespace nudge
