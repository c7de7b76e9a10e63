/*
 * Flips a hinge motor's speed at a fixed interval through an endless routine. OnStart must look up
 * the hinge before starting the routine, which reads joint on each pass.
 */
#include "game/joints/joint_motor.h"

#include "engine/content/type_registry.h"
#include "engine/physics/hinge_joint_2d.h"

namespace game {

void JointMotor::OnStart() {
    joint = GetObject().GetComponent<nudge::HingeJoint2D>();
    StartMotor();
}

// Each call starts one more routine working on the same motorSpeed; none is stopped here.
void JointMotor::StartMotor() { StartRoutine(Reverse()); }

nudge::Routine JointMotor::Reverse() {
    // One loop stands for the routine restarting itself after each wait.
    while (true) {
        // The field itself carries the sign from pass to pass: 90 becomes -90, then 90 again.
        motorSpeed = -motorSpeed;
        if (nudge::HingeJoint2D* j = joint.Get()) {
            // Edits a copy of the current motor, so its other settings survive the speed change.
            nudge::JointMotor2D m = j->Motor();
            m.motorSpeed = motorSpeed;
            j->SetMotor(m);
        }
        // A negative duration waits zero seconds.
        co_await nudge::WaitSeconds(duration > 0.0f ? duration : 0.0f);
    }
}

void JointMotor::Describe(nudge::TypeBuilder<JointMotor>& t) {
    t.Field("motorSpeed", &JointMotor::motorSpeed);
    t.Field("duration", &JointMotor::duration);
    t.Field("joint", &JointMotor::joint);
    t.Operation("StartMotor", &JointMotor::StartMotor);
}

NUDGE_REGISTER_COMPONENT(JointMotor)

} // namespace game
