#pragma once
// A rigid body on a scene object: the colliders on this object and on children without a body
// of their own move with it. After each physics step the body writes its object's transform;
// a transform written from code teleports the body before the next step.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Joint;

namespace nudge {

template <typename T>
class TypeBuilder;

namespace internal {
class WorldCallbacks;
}

class PhysicsWorld;
class Collider2D;

class RigidBody2D final : public Component {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<RigidBody2D>& t);
    RigidBody2D() = default;
    ~RigidBody2D() override;
    const char* TypeName() const override { return "RigidBody2D"; }

    // --- settings ----------------------------------------------------------------------------
    /// Dynamic (default), kinematic or static.
    BodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(BodyType2D type);
    /// Mass in kg (default 1; kept within 0.0001 .. 1e6). The colliders' shapes give the inertia, scaled to this mass.
    float Mass() const { return m_mass; }
    void SetMass(float kg);
    /// Linear drag (damping per second, default 0) and angular drag (default 0.05).
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    /// Multiplier of the world gravity (default 1; 0 = floats).
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Frozen axes; the whole set is replaced.
    RigidbodyConstraints2D Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);

    // --- motion --------------------------------------------------------------------------------
    /// Linear velocity in units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees per second (counter-clockwise positive).
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// World position of the body origin and its rotation in degrees.
    Vec2 Position() const;
    float Rotation() const;
    /// The body travels to this world position during the next step (colliding on the way)
    /// and keeps its previous velocity afterwards. Moves over 2 units teleport instead.
    void MovePosition(Vec2 position);
    /// Same for the rotation, in degrees.
    void MoveRotation(float degrees);
    /// Force in newtons over the next step, or an impulse in N·s at once; at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Same, at a world point (adds torque).
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N·m (impulse mode: N·m·s). Degrees are not involved.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Velocity of a world point fixed to the body.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    // --- mass properties -------------------------------------------------------------------------
    /// Centre of mass in the body's local frame (from the shapes unless set).
    Vec2 CenterOfMass() const;
    void SetCenterOfMass(Vec2 local);
    Vec2 WorldCenterOfMass() const;
    /// Rotational inertia about the centre of mass in kg·m² (from the shapes unless set).
    float Inertia() const;
    void SetInertia(float inertia);
    /// Back to the values the shapes give.
    void ResetCenterOfMass();
    void ResetInertia();

    // --- sleep ---------------------------------------------------------------------------------
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    /// True while the body is in a physics world (active, enabled, world present).
    bool IsSimulated() const { return m_body != nullptr; }
    /// Colliders that move with this body now.
    const std::vector<Collider2D*>& AttachedColliders() const { return m_colliders; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class internal::WorldCallbacks;
    friend class Collider2D;
    friend class Joint2D;

    void CreateBody();
    void DestroyBody();
    void ApplyMassData();
    void RebuildConstraintJoint();
    void ApplyMove(float dt);
    void EndMove();

    BodyType2D m_bodyType = BodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;
    bool m_autoCenter = true;
    Vec2 m_centerOfMass;
    bool m_autoInertia = true;
    float m_inertia = 0.0f;

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    b2Joint* m_constraintJoint = nullptr;
    std::vector<Collider2D*> m_colliders;
    uint64_t m_syncedVersion = 0;
    Vec3 m_syncedScale;
    bool m_moving = false;
    bool m_movePos = false;
    bool m_moveRot = false;
    Vec2 m_moveTarget;
    float m_moveAngle = 0.0f;
    Vec2 m_savedVelocity;
    float m_savedAngular = 0.0f;
    bool m_warned = false;
    bool m_wantWorld = false;  // between OnEnable and OnDisable
    std::string m_massWarning; // what the mass rules last repaired ("" when nothing)
};

} // namespace nudge
