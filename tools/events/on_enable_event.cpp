/*
 * Describes OnEnableEvent to the content type registry, with its callback list as the one field.
 */
#include "tools/events/on_enable_event.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {

void OnEnableEvent::Describe(nudge::TypeBuilder<OnEnableEvent>& t) {
    t.Field("eventEnable", &OnEnableEvent::eventEnable);
}

NUDGE_REGISTER_COMPONENT(OnEnableEvent)

} // namespace vandrel::events
