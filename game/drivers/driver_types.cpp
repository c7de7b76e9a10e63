/*
 * Calls the content registration of each rigid-body driver from one function. A new driver goes
 * into both the list of used types and the list of calls.
 */
#include "game/drivers/driver_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(RigidbodyConstraint)
NUDGE_USE_TYPE(RigidbodyRotation)
NUDGE_USE_TYPE(RigidbodyShaker)
NUDGE_USE_TYPE(MoveTo)
NUDGE_USE_TYPE(ApplyForceTowards)
NUDGE_USE_TYPE(IgnoreOtherCols)

void RegisterDriverTypes() {
    NUDGE_CALL_TYPE(RigidbodyConstraint);
    NUDGE_CALL_TYPE(RigidbodyRotation);
    NUDGE_CALL_TYPE(RigidbodyShaker);
    NUDGE_CALL_TYPE(MoveTo);
    NUDGE_CALL_TYPE(ApplyForceTowards);
    NUDGE_CALL_TYPE(IgnoreOtherCols);
}

} // namespace game
