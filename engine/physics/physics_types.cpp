/*
 * Describes the fields of four small physics records by name and member pointer, and registers
 * those records together with the ten body, collider and joint components. Each type appears
 * twice: once in a macro at namespace scope and once in RegisterPhysicsTypes, which makes the
 * calls at run time.
 */
#include "engine/physics/physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

namespace nudge {

void JointAngleLimits2D::Describe(TypeBuilder<JointAngleLimits2D>& t) {
    t.Field("min", &JointAngleLimits2D::min);
    t.Field("max", &JointAngleLimits2D::max);
}

void JointTranslationLimits2D::Describe(TypeBuilder<JointTranslationLimits2D>& t) {
    t.Field("min", &JointTranslationLimits2D::min);
    t.Field("max", &JointTranslationLimits2D::max);
}

void JointMotor2D::Describe(TypeBuilder<JointMotor2D>& t) {
    t.Field("motorSpeed", &JointMotor2D::motorSpeed);
    t.Field("maxMotorTorque", &JointMotor2D::maxMotorTorque);
}

// The strings are the names the registry knows the fields by, separate from the C++ members they
// point to.
void PhysicsMaterial2D::Describe(TypeBuilder<PhysicsMaterial2D>& t) {
    t.Field("friction", &PhysicsMaterial2D::friction);
    t.Field("bounciness", &PhysicsMaterial2D::bounciness);
}

NUDGE_REGISTER_RECORD(JointAngleLimits2D)
NUDGE_REGISTER_RECORD(JointTranslationLimits2D)
NUDGE_REGISTER_RECORD(JointMotor2D)
NUDGE_REGISTER_RECORD(PhysicsMaterial2D)

NUDGE_USE_TYPE(RigidBody2D)
NUDGE_USE_TYPE(CircleCollider2D)
NUDGE_USE_TYPE(BoxCollider2D)
NUDGE_USE_TYPE(CapsuleCollider2D)
NUDGE_USE_TYPE(PolygonCollider2D)
NUDGE_USE_TYPE(EdgeCollider2D)
NUDGE_USE_TYPE(HingeJoint2D)
NUDGE_USE_TYPE(SpringJoint2D)
NUDGE_USE_TYPE(SliderJoint2D)
NUDGE_USE_TYPE(DistanceJoint2D)

void RegisterPhysicsTypes() {
    // The records come first, then the components. A new type needs a line here as well as its
    // macro above.
    NUDGE_CALL_TYPE(JointAngleLimits2D);
    NUDGE_CALL_TYPE(JointTranslationLimits2D);
    NUDGE_CALL_TYPE(JointMotor2D);
    NUDGE_CALL_TYPE(PhysicsMaterial2D);
    NUDGE_CALL_TYPE(RigidBody2D);
    NUDGE_CALL_TYPE(CircleCollider2D);
    NUDGE_CALL_TYPE(BoxCollider2D);
    NUDGE_CALL_TYPE(CapsuleCollider2D);
    NUDGE_CALL_TYPE(PolygonCollider2D);
    NUDGE_CALL_TYPE(EdgeCollider2D);
    NUDGE_CALL_TYPE(HingeJoint2D);
    NUDGE_CALL_TYPE(SpringJoint2D);
    NUDGE_CALL_TYPE(SliderJoint2D);
    NUDGE_CALL_TYPE(DistanceJoint2D);
}

} // namespace nudge
