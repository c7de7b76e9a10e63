/*
 * Names six component types, two for sticky behaviour and four for joints, each in a use line and
 * a matching call line that must be kept in step.
 */
#include "game/joints/joint_types.h"

#include "engine/content/type_registry.h"

namespace game {

NUDGE_USE_TYPE(StickySurface)
NUDGE_USE_TYPE(StickyItem)
NUDGE_USE_TYPE(JointMotor)
NUDGE_USE_TYPE(HingeJointLimits)
NUDGE_USE_TYPE(SliderJointTranslation)
NUDGE_USE_TYPE(JointBreakForce)

void RegisterJointTypes() {
    NUDGE_CALL_TYPE(StickySurface);
    NUDGE_CALL_TYPE(StickyItem);
    NUDGE_CALL_TYPE(JointMotor);
    NUDGE_CALL_TYPE(HingeJointLimits);
    NUDGE_CALL_TYPE(SliderJointTranslation);
    NUDGE_CALL_TYPE(JointBreakForce);
}

} // namespace game
