/*
 * Compares the speed of the object's own rigid body with a threshold and fires a callback, with a
 * cooldown between fires. OnStart fetches the body that OnUpdate then reads.
 */
#include "game/goals/velocity_checker.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h" // completes the hit type of the physics values
#include "engine/physics/rigid_body_2d.h"

namespace game {

void VelocityChecker::OnStart() { rb = GetObject().GetComponent<nudge::RigidBody2D>(); }

void VelocityChecker::OnUpdate() {
    currentTime += nudge::Time::DeltaTime();
    if (currentTime < coolDownTime) return;
    nudge::RigidBody2D* body = rb.Get();
    if (!body) return;
    // Direction plays no part: a target of (3, 4, 0) means a speed of 5, and a body moving at
    // exactly 5 does not fire.
    if (body->Velocity().Length() > targetVelocity.Length()) {
        onReachTargetVelocity.Invoke();
        currentTime = 0.0f;
    }
}

void VelocityChecker::Describe(nudge::TypeBuilder<VelocityChecker>& t) {
    t.Field("targetVelocity", &VelocityChecker::targetVelocity);
    t.Field("coolDownTime", &VelocityChecker::coolDownTime);
    t.Field("onReachTargetVelocity", &VelocityChecker::onReachTargetVelocity);
    t.Field("rb", &VelocityChecker::rb);
    t.Field("currentTime", &VelocityChecker::currentTime);
}

NUDGE_REGISTER_COMPONENT(VelocityChecker)

} // namespace game
