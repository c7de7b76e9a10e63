#pragma once
// Base of the 2D joints: a joint ties the body on its own object to a connected body (or to the
// world when none is set) at an anchor on each side. It can break when its reaction force or
// torque goes over a limit: it then leaves the world, the behaviours on its object hear
// OnJointBreak once, and the component is destroyed at the end of the frame.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

class b2Joint;

namespace nudge {

template <typename T>
class TypeBuilder;

namespace internal {
class WorldCallbacks;
}

class PhysicsWorld;
class RigidBody2D;

namespace internal {
struct JointFrame;
}

class Joint2D : public Component {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<Joint2D>& t);
    Joint2D() = default;
    ~Joint2D() override;

    /// The other body; none ties the joint to the world (at connectedAnchor in world units).
    Handle<RigidBody2D> ConnectedBody() const { return m_connectedBody; }
    void SetConnectedBody(Handle<RigidBody2D> body);
    /// Anchor in the own object's local space.
    Vec2 Anchor() const { return m_anchor; }
    void SetAnchor(Vec2 anchor);
    /// Anchor in the connected object's local space (world space without a connected body).
    Vec2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    /// When on (default), the connected anchor is computed when the joint is built so that both
    /// anchors meet where the own anchor is now.
    bool AutoConfigureConnectedAnchor() const { return m_autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Whether the two bodies still collide with each other (default false).
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool on);
    /// Reaction force in newtons above which the joint breaks (default infinity: never).
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force);
    /// Reaction torque in N·m above which the joint breaks (default infinity).
    float BreakTorque() const { return m_breakTorque; }
    void SetBreakTorque(float torque);

    /// Reaction force and torque of the last step (zero when not in the world).
    Vec2 ReactionForce() const;
    float ReactionTorque() const;
    /// True while the joint acts in the world.
    bool IsInWorld() const { return m_joint != nullptr; }
    /// True once the joint broke.
    bool IsBroken() const { return m_broken; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Settings that need a new Box2D joint: it is rebuilt before the next step.
    void Rebuild();
    /// Creates the Box2D joint for the frame (bodies and world anchors).
    virtual b2Joint* CreateJoint(const internal::JointFrame& frame) = 0;
    b2Joint* Box2DJoint() const { return m_joint; }
    PhysicsWorld* World() const { return m_world; }

private:
    friend class PhysicsWorld;
    friend class internal::WorldCallbacks;
    bool TryBuild();
    void DestroyJoint();

    Handle<RigidBody2D> m_connectedBody;
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_autoConnectedAnchor = true;
    bool m_enableCollision = false;
    float m_breakForce = std::numeric_limits<float>::infinity();
    float m_breakTorque = std::numeric_limits<float>::infinity();

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    bool m_queued = false;
    bool m_broken = false;
    bool m_warned = false;
    bool m_wantWorld = false; // between OnEnable and OnDisable
};

} // namespace nudge
