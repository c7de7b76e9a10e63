/*
 * Starts a single tween in OnStart that reads the body's current rotation and drives it to targetZ
 * through MoveRotation, or does nothing without a rigid body.
 */
#include "game/drivers/rigidbody_rotation.h"

#include "engine/content/type_registry.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace game {

void RigidbodyRotation::OnStart() {
    rb = GetObject().GetComponent<nudge::RigidBody2D>();
    if (!rb) return;
    // The lambdas copy this handle instead of capturing the component, so each step can test that
    // the body still exists.
    nudge::Handle<nudge::RigidBody2D> body = rb;
    nudge::Tween::TweenFloat(
        &GetObject(), [body] { return body ? body->Rotation() : 0.0f; },
        [body](float degrees) {
            if (body) body->MoveRotation(degrees);
        },
        targetZ, duration);
}

void RigidbodyRotation::Describe(nudge::TypeBuilder<RigidbodyRotation>& t) {
    t.Field("targetZ", &RigidbodyRotation::targetZ);
    t.Field("duration", &RigidbodyRotation::duration);
    t.Field("rb", &RigidbodyRotation::rb);
}

NUDGE_REGISTER_COMPONENT(RigidbodyRotation)

} // namespace game
