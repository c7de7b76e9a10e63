/*
 * Names each soft-body type twice, once at namespace scope and once inside the function that
 * registers them, so a new type needs a line in both lists.
 */
#include "game/softbody/soft_body_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(SoftSurface)
NUDGE_USE_TYPE(SoftSurfaceObj)
NUDGE_USE_TYPE(SSC_Colliders)
NUDGE_USE_TYPE(SSC_HeightHandler)
NUDGE_USE_TYPE(SoftBody)
NUDGE_USE_TYPE(SoftSurfaceCircle)
NUDGE_USE_TYPE(CircleGenerator)

void RegisterSoftBodyTypes() {
    NUDGE_CALL_TYPE(SoftSurface);
    NUDGE_CALL_TYPE(SoftSurfaceObj);
    NUDGE_CALL_TYPE(SSC_Colliders);
    NUDGE_CALL_TYPE(SSC_HeightHandler);
    NUDGE_CALL_TYPE(SoftBody);
    NUDGE_CALL_TYPE(SoftSurfaceCircle);
    NUDGE_CALL_TYPE(CircleGenerator);
}

} // namespace game
