/*
 * Registers the prop behaviours with the content type registry. Each type appears twice, once at
 * namespace scope and once inside the function, and the two lists must be kept in step when a prop
 * is added or removed.
 */
#include "game/props/prop_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(Balloon)
NUDGE_USE_TYPE(Shadow)
NUDGE_USE_TYPE(WatermelonShadow)
NUDGE_USE_TYPE(FlowerText)
NUDGE_USE_TYPE(CenterPoint)
NUDGE_USE_TYPE(ProgressBar)
NUDGE_USE_TYPE(ScrollTex)
NUDGE_USE_TYPE(SmoothLookAt)
NUDGE_USE_TYPE(SetSpriteMaskInteraction)

void RegisterPropTypes() {
    NUDGE_CALL_TYPE(Balloon);
    NUDGE_CALL_TYPE(Shadow);
    NUDGE_CALL_TYPE(WatermelonShadow);
    NUDGE_CALL_TYPE(FlowerText);
    NUDGE_CALL_TYPE(CenterPoint);
    NUDGE_CALL_TYPE(ProgressBar);
    NUDGE_CALL_TYPE(ScrollTex);
    NUDGE_CALL_TYPE(SmoothLookAt);
    NUDGE_CALL_TYPE(SetSpriteMaskInteraction);
}

} // namespace game
