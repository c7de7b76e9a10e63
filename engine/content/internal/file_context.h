#pragma once
// The reading context of one content file being loaded: errors become "FILE: PATH: message"
// lines (at most ContentLimits::kMaxErrorsPerFile), references resolve inside the template
// being built, and nested templates and data assets load through the content library.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_template.h"
#include "engine/content/type_info.h"

namespace nudge::detail {

class FileContext final : public ReadContext {
public:
    FileContext(std::string file, std::vector<std::string>& errors) : m_file(std::move(file)), m_errors(errors) {}

    void Error(const std::string& message) override;
    bool ResolveRef(const Json& v, const RefFilter& filter, ObjectId& out) override;
    std::shared_ptr<const ContentTemplate> LoadTemplate(const std::string& path) override;
    std::shared_ptr<void> LoadDataAsset(const std::string& path, const TypeInfo& type) override;

    /// The template being built (references resolve in it); nullptr for data assets.
    ContentTemplate* tmpl = nullptr;
    /// The id scope references resolve in (0: this file; nested files have their own).
    int scope = 0;

private:
    /// Adds one line unless the file already has its share.
    void Add(std::string line);

    std::string m_file;
    std::vector<std::string>& m_errors;
};

} // namespace nudge::detail
