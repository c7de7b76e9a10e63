/*
 * Registers the library's types in two steps: each is named once at namespace scope and once more
 * inside RegisterToolTypes, which makes the actual calls. A type has to appear in both lists.
 */
#include "tools/events/tool_types.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {
NUDGE_USE_TYPE(GameEvent)
NUDGE_USE_TYPE(GameEventListener)
NUDGE_USE_TYPE(GameEventRaiser)
NUDGE_USE_TYPE(vEventWithDelayObject)
NUDGE_USE_TYPE(EventWithDelay)
NUDGE_USE_TYPE(OnEnableEvent)
NUDGE_USE_TYPE(OnDisableEvent)
NUDGE_USE_TYPE(DisableAfterTime)
NUDGE_USE_TYPE(TriggerEventHandler)
NUDGE_USE_TYPE(CollisionEventHandler)
} // namespace vandrel::events

namespace vandrel::tools {

// Timer belongs to vandrel::tools, so it is named here and not in the block above.
NUDGE_USE_TYPE(Timer)

void RegisterToolTypes() {
    using namespace vandrel::events;
    // The using directive lets these bare names reach vandrel::events.
    NUDGE_CALL_TYPE(GameEvent);
    NUDGE_CALL_TYPE(GameEventListener);
    NUDGE_CALL_TYPE(GameEventRaiser);
    NUDGE_CALL_TYPE(vEventWithDelayObject);
    NUDGE_CALL_TYPE(EventWithDelay);
    NUDGE_CALL_TYPE(OnEnableEvent);
    NUDGE_CALL_TYPE(OnDisableEvent);
    NUDGE_CALL_TYPE(DisableAfterTime);
    NUDGE_CALL_TYPE(TriggerEventHandler);
    NUDGE_CALL_TYPE(CollisionEventHandler);
    NUDGE_CALL_TYPE(Timer);
}

} // namespace vandrel::tools
