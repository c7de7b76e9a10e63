/*
 * Connects two bodies with a Box2D revolute joint, converting between degrees outside and radians
 * inside. CreateJoint reads the stored settings when the joint is built; later changes go through
 * ApplyLive to the existing joint.
 */
#include "engine/physics/hinge_joint_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <algorithm>

#include "engine/physics/internal/joint_frame.h"

namespace nudge {

b2Joint* HingeJoint2D::CreateJoint(const internal::JointFrame& f) {
    b2RevoluteJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = f.connected->GetLocalPoint(f.connectedAnchor);
    d.localAnchorB = f.own->GetLocalPoint(f.ownAnchor);
    // Makes the pose at build time the zero angle. With the own body at 30 degrees and the
    // connected one at 10, the reference is 20; turning the own body to 45 then reads as 15.
    d.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    d.collideConnected = f.collideConnected;
    d.userData.pointer = f.userData;
    d.enableLimit = m_useLimits;
    // Limits given in reverse are swapped, so 90 and -30 become -30 to 90; Box2D requires lower <=
    // upper.
    d.lowerAngle = std::min(m_limits.min, m_limits.max) * kDeg2Rad;
    d.upperAngle = std::max(m_limits.min, m_limits.max) * kDeg2Rad;
    d.enableMotor = m_useMotor;
    d.motorSpeed = m_motor.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = m_motor.maxMotorTorque;
    return f.world->CreateJoint(&d);
}

// Avoids a rebuild, which would take a new reference angle and so shift the zero of the limits.
// Without a joint it does nothing, and the stored values wait for CreateJoint.
void HingeJoint2D::ApplyLive() {
    auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint());
    if (!j) return;
    j->EnableLimit(m_useLimits);
    j->SetLimits(std::min(m_limits.min, m_limits.max) * kDeg2Rad, std::max(m_limits.min, m_limits.max) * kDeg2Rad);
    j->EnableMotor(m_useMotor);
    j->SetMotorSpeed(m_motor.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(m_motor.maxMotorTorque, 0.0f));
}

void HingeJoint2D::SetUseLimits(bool on) {
    m_useLimits = on;
    ApplyLive();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    m_limits = limits;
    ApplyLive();
}

void HingeJoint2D::SetUseMotor(bool on) {
    m_useMotor = on;
    ApplyLive();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    m_motor = motor;
    ApplyLive();
}

// Reads 0 while there is no joint, which looks the same as a hinge at its build pose.
float HingeJoint2D::JointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(Box2DJoint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& t) {
    t.Inherit<Joint2D>();
    t.Property("useLimits", &HingeJoint2D::SetUseLimits, &HingeJoint2D::UseLimits);
    t.Property("limits", &HingeJoint2D::SetLimits, &HingeJoint2D::Limits);
    t.Property("useMotor", &HingeJoint2D::SetUseMotor, &HingeJoint2D::UseMotor);
    t.Property("motor", &HingeJoint2D::SetMotor, &HingeJoint2D::Motor);
    t.Operation("SetUseLimits", &HingeJoint2D::SetUseLimits);
    t.Operation("SetUseMotor", &HingeJoint2D::SetUseMotor);
}

NUDGE_REGISTER_COMPONENT(HingeJoint2D)

} // namespace nudge
