/*
 * Switches the constraints of the rigid body on the same object through parameterless operations
 * that callback lists can call by name. Each operation casts one enum value to int and passes it
 * to Set, which finds the body if needed and applies the value. The calls do not add up: FreezeX
 * followed by FreezeY leaves x free.
 */
#include "game/drivers/rigidbody_constraint.h"

#include "engine/content/type_registry.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

using nudge::RigidbodyConstraints2D;

void RigidbodyConstraint::OnStart() { rb = GetObject().GetComponent<nudge::RigidBody2D>(); }

void RigidbodyConstraint::Set(int constraints) {
    // Operations can run from a callback list before the first frame: find the body then.
    if (!rb) rb = GetObject().GetComponent<nudge::RigidBody2D>();
    // Without a rigid body this is null and the call does nothing; the next call looks again.
    if (nudge::RigidBody2D* body = rb.Get()) body->SetConstraints(RigidbodyConstraints2D(constraints));
}

void RigidbodyConstraint::FreezeX() { Set(int(RigidbodyConstraints2D::FreezePositionX)); }
void RigidbodyConstraint::FreezeY() { Set(int(RigidbodyConstraints2D::FreezePositionY)); }
void RigidbodyConstraint::FreezeZ() { Set(int(RigidbodyConstraints2D::FreezeRotation)); }
void RigidbodyConstraint::FreezeAll() { Set(int(RigidbodyConstraints2D::FreezeAll)); }
void RigidbodyConstraint::FreeAll() { Set(int(RigidbodyConstraints2D::None)); }

void RigidbodyConstraint::Describe(nudge::TypeBuilder<RigidbodyConstraint>& t) {
    t.Field("rb", &RigidbodyConstraint::rb);
    t.Operation("FreezeX", &RigidbodyConstraint::FreezeX);
    t.Operation("FreezeY", &RigidbodyConstraint::FreezeY);
    t.Operation("FreezeZ", &RigidbodyConstraint::FreezeZ);
    t.Operation("FreezeAll", &RigidbodyConstraint::FreezeAll);
    t.Operation("FreeAll", &RigidbodyConstraint::FreeAll);
}

NUDGE_REGISTER_COMPONENT(RigidbodyConstraint)

} // namespace game
