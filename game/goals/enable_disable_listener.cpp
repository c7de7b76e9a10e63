/*
 * Exposes the two callback lists to content by name; the inline OnEnable and OnDisable overrides
 * do the invoking.
 */
#include "game/goals/enable_disable_listener.h"

#include "engine/content/type_registry.h"

namespace game {

void EnableDisableListener::Describe(nudge::TypeBuilder<EnableDisableListener>& t) {
    t.Field("onEnable", &EnableDisableListener::onEnable);
    t.Field("onDisable", &EnableDisableListener::onDisable);
}

NUDGE_REGISTER_COMPONENT(EnableDisableListener)

} // namespace game
