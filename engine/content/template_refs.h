#pragma once
// Internal: resolving file-local references of a loaded template ({"ref": id, "path"?,
// "component"?, "index"?}) to objects and components, shared by the loader's checks and by
// instantiation. Not for use outside engine/content.

#include <functional>
#include <string>

#include "engine/content/content_template.h"
#include "engine/content/type_info.h"

namespace nudge::detail {

/// What references resolve to: ids of live objects (instantiation) or of the detached check
/// instances (loading).
struct RefTargets {
    /// Id of object o (may be none while loading).
    std::function<ObjectId(int o)> objectId;
    /// Instance of component c of object o (used for the C++ type check and its id).
    std::function<Object*(int o, int c)> component;
};

/// Resolves v in the id scope of tmpl; reports through ctx and returns false when it does not.
bool ResolveTemplateRef(const ContentTemplate& tmpl, int scope, const Json& v, const RefFilter& filter,
                        const RefTargets& targets, ObjectId& out, ReadContext& ctx);

/// Short description of object o for error lines: `object 12 ("Box")`.
std::string DescribeObject(const ContentTemplate& tmpl, int o);

} // namespace nudge::detail
