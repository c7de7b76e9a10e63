/*
 * Starts one endless relative tween on the body's x in OnStart, or does nothing without a rigid
 * body.
 */
#include "game/drivers/rigidbody_shaker.h"

#include "engine/content/type_registry.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace game {

void RigidbodyShaker::OnStart() {
    rb = GetObject().GetComponent<nudge::RigidBody2D>();
    if (!rb) return;
    nudge::Handle<nudge::RigidBody2D> body = rb;
    // With a start x of 2 and offsetX 0.05, the body swings between 2 and 2.05; loop count -1
    // never ends.
    nudge::Tween::TweenFloat(
        &GetObject(), [body] { return body ? body->Position().x : 0.0f; },
        [body](float x) {
            // Reading y afresh at each step leaves vertical movement from elsewhere intact.
            if (body) body->MovePosition({x, body->Position().y});
        },
        offsetX, duration)
        .SetRelative()
        .SetEase(nudge::Ease::Linear)
        .SetLoops(-1, nudge::LoopType::Yoyo);
}

void RigidbodyShaker::Describe(nudge::TypeBuilder<RigidbodyShaker>& t) {
    t.Field("offsetX", &RigidbodyShaker::offsetX);
    t.Field("duration", &RigidbodyShaker::duration);
    t.Field("rb", &RigidbodyShaker::rb);
}

NUDGE_REGISTER_COMPONENT(RigidbodyShaker)

} // namespace game
