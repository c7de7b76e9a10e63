/*
 * Keeps its own pair of angle limits, so that a caller can change one end while the hinge still
 * receives both. The setters test joint before storing, so a call without a hinge leaves the pair
 * as it was.
 */
#include "game/joints/hinge_joint_limits.h"

#include "engine/content/type_registry.h"
#include "engine/physics/hinge_joint_2d.h"

namespace game {

void HingeJointLimits::SetMaxLimit(float limit) {
    if (!joint) return;
    jointAngleLimits.max = limit;
    Apply();
}

void HingeJointLimits::SetMinLimit(float limit) {
    if (!joint) return;
    jointAngleLimits.min = limit;
    Apply();
}

void HingeJointLimits::Apply() {
    // Not tested for null here: callers must have checked joint first.
    nudge::HingeJoint2D* j = joint.Get();
    // From (0, 0), SetMaxLimit(30) sends min 0 and max 30; SetMinLimit(-10) then sends min -10 and
    // max 30.
    j->SetLimits(jointAngleLimits);
    j->SetUseLimits(canUseLimits);
}

void HingeJointLimits::Describe(nudge::TypeBuilder<HingeJointLimits>& t) {
    t.Field("joint", &HingeJointLimits::joint);
    t.Field("canUseLimits", &HingeJointLimits::canUseLimits);
    t.Field("jointAngleLimits", &HingeJointLimits::jointAngleLimits);
    t.Operation("SetMaxLimit", &HingeJointLimits::SetMaxLimit);
    t.Operation("SetMinLimit", &HingeJointLimits::SetMinLimit);
}

NUDGE_REGISTER_COMPONENT(HingeJointLimits)

} // namespace game
