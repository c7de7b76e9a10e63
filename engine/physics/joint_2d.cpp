/*
 * Keeps a joint component and its Box2D joint in step. OnEnable and OnDisable enter and leave the
 * PhysicsWorld; setters for the bodies, anchors and collision go through Rebuild, which destroys
 * the Box2D joint and queues a new build. TryBuild makes it only when the bodies involved are
 * simulated, and reports whether the matter is settled. m_wantWorld marks a joint that should act,
 * while m_joint is set only as long as one exists in Box2D.
 */
#include "engine/physics/joint_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/internal/joint_frame.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge {

Joint2D::~Joint2D() {
    if (m_world) m_world->RemoveJoint(this);
}

void Joint2D::OnCreate() {
    // A joint needs a body on its own object: add a dynamic one when there is none.
    if (!GetObject().GetComponent<RigidBody2D>()) GetObject().AddComponent<RigidBody2D>();
}

void Joint2D::OnEnable() {
    m_world = GetEngine().GetSystem<PhysicsWorld>();
    if (!m_world) {
        if (!m_warned)
            Log::Warning(std::string(TypeName()) + " on '" + GetObject().Name() +
                         "': the engine has no PhysicsWorld; the joint stays inert");
        m_warned = true;
        return;
    }
    // A broken joint stays out: m_wantWorld remains unset, so later setters can't queue it either.
    if (m_broken) return;
    m_wantWorld = true;
    m_world->AddJoint(this);
}

void Joint2D::OnDisable() {
    m_wantWorld = false;
    if (m_world) m_world->RemoveJoint(this);
}

void Joint2D::Rebuild() {
    DestroyJoint();
    // Outside OnEnable and OnDisable the setters only store their value; TryBuild reads it later.
    if (m_world && m_wantWorld) m_world->QueueJoint(this);
}

void Joint2D::DestroyJoint() {
    if (!m_joint) return;
    // The id is forgotten first, while the joint still exists; Box2D calls SayGoodbye only for
    // joints it frees with a body, not for this one.
    internal::ForgetId(m_joint);
    m_world->Box2D().DestroyJoint(m_joint);
    m_joint = nullptr;
}

// Returns true when nothing is left to do, whether built, broken or no longer wanted, and false
// when a body isn't ready or the joint is connected to its own body.
bool Joint2D::TryBuild() {
    if (!m_world || !m_wantWorld || m_broken) return true;
    if (m_joint) return true;
    RigidBody2D* own = nullptr;
    for (RigidBody2D* rb : GetObject().GetComponents<RigidBody2D>())
        if (rb->IsSimulated()) own = rb;
    if (!own) return false;
    RigidBody2D* other = m_connectedBody.Get();
    if (other && !other->IsSimulated()) return false;
    if (other == own) {
        if (!m_warned)
            Log::Warning(std::string(TypeName()) + " on '" + GetObject().Name() + "' is connected to its own body");
        m_warned = true;
        return false;
    }
    Vec2 ownWorld = GetObject().TransformPoint(Vec3(m_anchor)).xy();
    // The own anchor's world point becomes the connected anchor: own point (5, 2) with an
    // unrotated, unscaled connected object at (3, 0) gives (2, 2). Without a connected body it
    // stays (5, 2). Each build overwrites a value set by hand.
    if (m_autoConnectedAnchor)
        m_connectedAnchor = other ? other->GetObject().InverseTransformPoint(Vec3(ownWorld)).xy() : ownWorld;
    Vec2 connectedWorld = other ? other->GetObject().TransformPoint(Vec3(m_connectedAnchor)).xy() : m_connectedAnchor;
    internal::JointFrame f;
    f.world = &m_world->Box2D();
    f.connected = other ? other->m_body : m_world->Ground();
    f.own = own->m_body;
    f.connectedAnchor = internal::ToB2(connectedWorld);
    f.ownAnchor = internal::ToB2(ownWorld);
    f.collideConnected = m_enableCollision;
    f.userData = internal::UserDataIds::Store(Id());
    m_joint = CreateJoint(f);
    return true;
}

void Joint2D::SetConnectedBody(Handle<RigidBody2D> body) {
    if (body == m_connectedBody) return;
    m_connectedBody = body;
    Rebuild();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    m_anchor = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = anchor;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    if (on == m_autoConnectedAnchor) return;
    m_autoConnectedAnchor = on;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
    if (on == m_enableCollision) return;
    m_enableCollision = on;
    Rebuild();
}

// NaN keeps the old limit, and no rebuild is needed as the limit is not part of the JointFrame.
void Joint2D::SetBreakForce(float force) { m_breakForce = std::isnan(force) ? m_breakForce : force; }

void Joint2D::SetBreakTorque(float torque) { m_breakTorque = std::isnan(torque) ? m_breakTorque : torque; }

Vec2 Joint2D::ReactionForce() const {
    if (!m_joint) return {};
    // Box2D multiplies the joint's impulse by the inverse time step, so the last step's length
    // turns it into newtons.
    return internal::FromB2(m_joint->GetReactionForce(1.0f / m_world->m_lastDt));
}

float Joint2D::ReactionTorque() const {
    if (!m_joint) return 0.0f;
    return m_joint->GetReactionTorque(1.0f / m_world->m_lastDt);
}

void Joint2D::Describe(TypeBuilder<Joint2D>& t) {
    t.Property("connectedBody", &Joint2D::SetConnectedBody, &Joint2D::ConnectedBody);
    t.Property("anchor", &Joint2D::SetAnchor, &Joint2D::Anchor);
    t.Property("connectedAnchor", &Joint2D::SetConnectedAnchor, &Joint2D::ConnectedAnchor);
    t.Property("autoConfigureConnectedAnchor", &Joint2D::SetAutoConfigureConnectedAnchor,
               &Joint2D::AutoConfigureConnectedAnchor);
    t.Property("enableCollision", &Joint2D::SetEnableCollision, &Joint2D::EnableCollision);
    t.Property("breakForce", &Joint2D::SetBreakForce, &Joint2D::BreakForce);
    t.Property("breakTorque", &Joint2D::SetBreakTorque, &Joint2D::BreakTorque);
    t.Operation("SetBreakForce", &Joint2D::SetBreakForce);
    t.Operation("SetBreakTorque", &Joint2D::SetBreakTorque);
}

} // namespace nudge
