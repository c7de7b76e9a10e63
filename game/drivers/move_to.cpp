/*
 * Closes a fraction of the remaining gap to the target on each call, so the follower slows as it
 * gets near. The usePhysics flag decides which of the two update callbacks acts, so object and
 * body are not both moved.
 */
#include "game/drivers/move_to.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

void MoveTo::OnStart() {
    if (usePhysics) rb = GetObject().GetComponent<nudge::RigidBody2D>();
}

// Speed 5 with a 0.02 s step gives 0.1, a tenth of the gap. The upper clamp prevents overshooting
// the target, and a negative speed gives no movement.
float MoveTo::Factor() const {
    // The physics step length, also for the per-frame move.
    return std::clamp(speed * nudge::Time::FixedDeltaTime(), 0.0f, 1.0f);
}

void MoveTo::OnUpdate() {
    if (usePhysics) return;
    nudge::SceneObject* t = target.Get();
    if (!t) return;
    nudge::Vec3 from = GetObject().Position();
    GetObject().SetPosition(from + (t->Position() - from) * Factor());
}

void MoveTo::OnFixedUpdate() {
    if (!usePhysics) return;
    nudge::SceneObject* t = target.Get();
    nudge::RigidBody2D* body = rb.Get();
    if (!t || !body) return;
    nudge::Vec2 p = body->Position();
    // The body has no depth, so z starts from 0; only x and y of the result reach it.
    nudge::Vec3 from{p.x, p.y, 0.0f};
    targetPos = from + (t->Position() - from) * Factor();
    body->MovePosition({targetPos.x, targetPos.y});
}

void MoveTo::Describe(nudge::TypeBuilder<MoveTo>& t) {
    t.Field("target", &MoveTo::target);
    t.Field("speed", &MoveTo::speed);
    t.Field("usePhysics", &MoveTo::usePhysics);
    t.Field("rb", &MoveTo::rb);
    t.Field("targetPos", &MoveTo::targetPos);
}

NUDGE_REGISTER_COMPONENT(MoveTo)

} // namespace game
