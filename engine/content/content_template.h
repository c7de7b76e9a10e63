#pragma once
// A loaded template or scene file: the flattened tree of objects with their components and
// checked field values (nested templates are expanded, overrides applied). Immutable and
// shared; instantiate it with nudge::Instantiate (instantiate.h).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/type_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace nudge {

class ContentTemplate {
public:
    enum class Kind { Template, Scene };

    /// Where a file-local id points: an object (component -1) or one of its components.
    struct IdTarget {
        int object = -1;
        int component = -1;
    };
    /// The ids of one file (the template itself or one nested instance of another template).
    struct IdScope {
        std::string file;
        std::unordered_map<int64_t, IdTarget> ids;
    };
    /// One field value as written in the file, with the id scope its references use.
    struct Value {
        const FieldInfo* field = nullptr;
        Json json;
        int scope = 0;
        std::string path; ///< JSON path, for errors at instantiation
    };
    struct Component {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<Value> values;
        /// A detached instance the values were checked on (never attached to an object).
        std::shared_ptr<nudge::Component> scratch;
    };
    struct Object {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position;
        float rotation = 0.0f;
        Vec3 scale{1, 1, 1};
        int parent = -1;           ///< index of the parent (always lower), -1 for roots
        std::vector<int> children; ///< indices of the children, in order
        std::vector<Component> components;
    };

    ContentTemplate() = default;
    ContentTemplate(const ContentTemplate&) = delete;
    ContentTemplate& operator=(const ContentTemplate&) = delete;

    /// Content-relative path of the file (or the name given to the loader).
    const std::string& Path() const { return m_path; }
    Kind GetKind() const { return m_kind; }
    /// Objects in tree order (every parent before its children).
    const std::vector<Object>& Objects() const { return m_objects; }
    const std::vector<std::unique_ptr<IdScope>>& Scopes() const { return m_scopes; }
    /// Indices of the roots (one for a template, any number for a scene).
    std::vector<int> Roots() const;
    size_t ComponentCount() const;
    /// Name of the first root ("" when empty).
    std::string RootName() const { return m_objects.empty() ? std::string() : m_objects[0].name; }

private:
    friend class ContentLoader;
    friend struct ContentTemplateAccess;
    std::string m_path;
    Kind m_kind = Kind::Template;
    std::vector<Object> m_objects;
    std::vector<std::unique_ptr<IdScope>> m_scopes;
};

} // namespace nudge
