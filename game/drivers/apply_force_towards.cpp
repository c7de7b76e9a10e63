/*
 * Looks up its body once at start, then pushes it toward the target on every update; without a
 * target or a body it does nothing.
 */
#include "game/drivers/apply_force_towards.h"

#include "engine/content/type_registry.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

void ApplyForceTowards::OnStart() { rb = GetObject().GetComponent<nudge::RigidBody2D>(); }

void ApplyForceTowards::OnUpdate() {
    nudge::SceneObject* t = target.Get();
    nudge::RigidBody2D* body = rb.Get();
    if (!t || !body) return;
    nudge::Vec3 d = t->Position() - GetObject().Position();
    // The offset is not normalised: an offset of (3, 4) with force 2 gives an impulse of (6, 8).
    // Depth is ignored.
    body->AddForce(nudge::Vec2{d.x, d.y} * force, nudge::ForceMode2D::Impulse);
}

void ApplyForceTowards::Describe(nudge::TypeBuilder<ApplyForceTowards>& t) {
    t.Field("target", &ApplyForceTowards::target);
    t.Field("force", &ApplyForceTowards::force);
    t.Field("rb", &ApplyForceTowards::rb);
}

NUDGE_REGISTER_COMPONENT(ApplyForceTowards)

} // namespace game
