/*
 * Passes a whole-number force from content on to the joint as a float; an empty handle, or one
 * whose joint is gone, is ignored.
 */
#include "game/joints/joint_break_force.h"

#include "engine/content/type_registry.h"
#include "engine/physics/joint_2d.h"

namespace game {

void JointBreakForce::SetBreakForce(int force) {
    if (nudge::Joint2D* j = joint.Get()) j->SetBreakForce(float(force));
}

void JointBreakForce::Describe(nudge::TypeBuilder<JointBreakForce>& t) {
    t.Field("joint", &JointBreakForce::joint);
    t.Operation("SetBreakForce", &JointBreakForce::SetBreakForce);
}

NUDGE_REGISTER_COMPONENT(JointBreakForce)

} // namespace game
