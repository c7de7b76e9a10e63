/*
 * Names the same twelve goal and trigger check types twice, at namespace scope and again inside
 * RegisterGoalTypes, so that one call reaches all their registrations.
 */
#include "game/goals/goal_types.h"

#include "engine/content/type_registry.h"

namespace game {

// Keep this list and the calls in RegisterGoalTypes in step: a new check type needs a line in
// both.
NUDGE_USE_TYPE(TaskComplete)
NUDGE_USE_TYPE(CompleteChecker)
NUDGE_USE_TYPE(EnableDisableListener)
NUDGE_USE_TYPE(MouseListener)
NUDGE_USE_TYPE(RotationChecker)
NUDGE_USE_TYPE(TriggerObjectCounter)
NUDGE_USE_TYPE(JointBreakCheck)
NUDGE_USE_TYPE(AreaTrigger)
NUDGE_USE_TYPE(VelocityChecker)
NUDGE_USE_TYPE(TriggerEventHandler2D)
NUDGE_USE_TYPE(Arrow)
NUDGE_USE_TYPE(AreaKill)

void RegisterGoalTypes() {
    NUDGE_CALL_TYPE(TaskComplete);
    NUDGE_CALL_TYPE(CompleteChecker);
    NUDGE_CALL_TYPE(EnableDisableListener);
    NUDGE_CALL_TYPE(MouseListener);
    NUDGE_CALL_TYPE(RotationChecker);
    NUDGE_CALL_TYPE(TriggerObjectCounter);
    NUDGE_CALL_TYPE(JointBreakCheck);
    NUDGE_CALL_TYPE(AreaTrigger);
    NUDGE_CALL_TYPE(VelocityChecker);
    NUDGE_CALL_TYPE(TriggerEventHandler2D);
    NUDGE_CALL_TYPE(Arrow);
    NUDGE_CALL_TYPE(AreaKill);
}

} // namespace game
