#pragma once
// Write access to a ContentTemplate's parts for the code that builds one from a file.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_template.h"

namespace nudge {

struct ContentTemplateAccess {
    static std::string& Path(ContentTemplate& t) { return t.m_path; }
    static ContentTemplate::Kind& Kind(ContentTemplate& t) { return t.m_kind; }
    static std::vector<ContentTemplate::Object>& Objects(ContentTemplate& t) { return t.m_objects; }
    static std::vector<std::unique_ptr<ContentTemplate::IdScope>>& Scopes(ContentTemplate& t) { return t.m_scopes; }
};

} // namespace nudge
