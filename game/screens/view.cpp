/*
 * Looks up the name of a View in its enum table and registers the record that pairs a view with
 * its root object.
 */
#include "game/screens/view.h"

#include "engine/content/type_registry.h"

namespace game {

const char* ViewName(View view) {
    const std::string* name = nudge::EnumTableOf<View>().FindName(int64_t(view));
    return name ? name->c_str() : "";
}

void ViewRoot::Describe(nudge::TypeBuilder<ViewRoot>& t) {
    t.Field("view", &ViewRoot::view);
    t.Field("root", &ViewRoot::root);
}

NUDGE_REGISTER_RECORD(ViewRoot)

} // namespace game
