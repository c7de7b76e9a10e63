#pragma once
// Small value types of the 2D physics layer: body kinds, constraint flags, joint limits and
// motors, query hits, contact reports and the debug-draw interface the renderer implements.

#include <cstdint>
#include <limits>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {

template <typename T>
class TypeBuilder;
class Collider2D;
class RigidBody2D;

/// How a body moves: driven by forces, moved only by code (velocity / MovePosition), or fixed.
enum class BodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Constraint flags of a rigid body, combined as a set (FreezePositionX | FreezeRotation).
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) | int(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(int(a) & int(b));
}
/// True when every flag of f is in set.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D f) {
    return (int(set) & int(f)) == int(f);
}

/// Force: newtons applied over the coming step. Impulse: N·s applied at once.
enum class ForceMode2D : int { Force = 0, Impulse = 1 };

/// Long axis of a capsule collider.
enum class CapsuleDirection2D : int { Vertical = 0, Horizontal = 1 };

/// Angle limits of a hinge in degrees (own body relative to the connected body).
struct JointAngleLimits2D {
    static void Describe(TypeBuilder<JointAngleLimits2D>& t);
    float min = 0.0f;
    float max = 359.0f;
};

/// Translation limits of a slider in world units along its axis.
struct JointTranslationLimits2D {
    static void Describe(TypeBuilder<JointTranslationLimits2D>& t);
    float min = 0.0f;
    float max = 0.0f;
};

/// Motor of a hinge (speed in degrees per second, torque in N·m) or a slider (units per second, force in N).
struct JointMotor2D {
    static void Describe(TypeBuilder<JointMotor2D>& t);
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

/// Surface of a collider: friction (0 = ice, usual 0.4) and bounciness (0 = none, 1 = full bounce).
struct PhysicsMaterial2D {
    static void Describe(TypeBuilder<PhysicsMaterial2D>& t);
    float friction = 0.4f;
    float bounciness = 0.0f;
};

/// Registers the physics component and record types with the content registry (programs that load
/// content call it once at start-up; calling it again is harmless).
void RegisterPhysicsTypes();

/// Every layer bit set: the default mask of queries.
constexpr uint32_t kAllLayers = 0xffffffffu;

/// A hit of a ray or circle cast. The handles read as none once the collider or body is destroyed.
struct RaycastHit2D {
    Handle<Collider2D> collider;   ///< collider hit (none when nothing was hit)
    Handle<RigidBody2D> rigidbody; ///< its body, none for a static collider without one
    Vec2 point;                    ///< world point of the hit on the collider's outline
    Vec2 normal;                   ///< surface normal at the point (unit length; zero when the cast started inside)
    Vec2 centroid;                 ///< ray: the point; circle cast: the circle centre at the hit
    float distance = 0.0f;         ///< world units travelled from the origin
    float fraction = 0.0f;         ///< distance over the cast length
    /// True when something was hit and that collider still exists.
    explicit operator bool() const;
};

/// One contact point of a collision, in world units.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal; ///< points from the other collider toward this side's collider
    float separation = 0.0f;
};

/// What a collision handler receives. Pointers are valid for the length of the call only.
struct Collision2D {
    Collider2D* collider = nullptr;      ///< the other collider
    Collider2D* otherCollider = nullptr; ///< the collider of the side that receives the call
    RigidBody2D* rigidbody = nullptr;    ///< the other collider's body (nullptr when static)
    RigidBody2D* otherRigidbody = nullptr;
    /// Velocity of the other body relative to this side's body; for enter it is the speed of the impact.
    Vec2 relativeVelocity;
    static constexpr int kMaxContacts = 4;
    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts];
};

/// Drawing target of the physics debug view (world units). The renderer implements it.
class PhysicsDebugSink {
public:
    virtual ~PhysicsDebugSink() = default;
    /// Closed outline of count points.
    virtual void DrawPolygon(const Vec2* points, int count, Color color) = 0;
    virtual void DrawCircle(Vec2 centre, float radius, Color color) = 0;
    virtual void DrawSegment(Vec2 a, Vec2 b, Color color) = 0;
};

} // namespace nudge
