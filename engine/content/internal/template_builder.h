#pragma once
// Builds a ContentTemplate from the parsed JSON of a template or scene file, checking every key
// and value as it goes and reporting each problem through the file's context.

#include <map>
#include <string>
#include <vector>

#include "engine/content/content_template.h"
#include "engine/content/internal/file_context.h"

namespace nudge::detail {

class TemplateBuilder {
public:
    /// Builds into t (its path already set); errors go to ctx.
    TemplateBuilder(ContentTemplate& t, FileContext& ctx);

    /// Adds one object (or template instance) and its subtree under parent (-1: a root).
    void ParseObject(const Json& j, int parent);
    /// Checks the values read from this file on the detached instances; call once at the end.
    void CheckValues();
    /// Reports colliders below a scale of 0 on x or y; call once the tree is built.
    void CheckZeroScales();

private:
    int NewObject(int parent);
    void CheckKeys(const Json& j, std::initializer_list<const char*> keys, const char* what);
    void DefineId(const Json& j, ContentTemplate::IdTarget target);
    void ReadObjectProps(const Json& j, int idx);
    void ReadTransform(const Json& j, ContentTemplate::Object& o);
    void ParseChildren(const Json& j, int idx);
    void ParseComponents(const Json& list, int idx);
    void ParseComponent(const Json& j, int idx);
    /// Adds (or replaces) field values of component k of object idx from a "fields" object.
    void AddValues(const Json& fields, int idx, int k);
    void ParseInstance(const Json& j, int parent);
    /// Copies a nested template's objects and id scopes after ours; returns its root's index.
    int CopyNested(const ContentTemplate& nested, int parent);
    /// Object of an instance by child-name path "A/B" below its root; -1 when there is none.
    int FindInInstance(int root, const std::string& path);
    void ParseOverrides(const Json& list, int root);
    void ParseOverride(const Json& e, int root);

    ContentTemplate& m_t;
    FileContext& m_ctx;
    std::map<int64_t, std::string> m_idPaths;
    struct Check {
        int o, k, vi;
    };
    std::vector<Check> m_toCheck;
    std::vector<std::pair<int, std::string>> m_zeroScales; // object index, JSON path of its scale
};

} // namespace nudge::detail
