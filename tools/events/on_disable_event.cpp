/*
 * Describes OnDisableEvent to the content type registry, with its callback list as the one field.
 */
#include "tools/events/on_disable_event.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {

void OnDisableEvent::Describe(nudge::TypeBuilder<OnDisableEvent>& t) {
    t.Field("eventDisable", &OnDisableEvent::eventDisable);
}

NUDGE_REGISTER_COMPONENT(OnDisableEvent)

} // namespace vandrel::events
