/*
 * Builds a Box2D prismatic joint from stored settings and keeps it in step with them. CreateJoint
 * reads all the settings, so values set while no joint exists take effect when one is built. Limit
 * and motor setters store the value and push it through ApplyLive, whereas a new angle needs a
 * rebuild.
 */
#include "engine/physics/slider_joint_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"

#include <algorithm>

#include "engine/physics/internal/joint_frame.h"

namespace nudge {

b2Joint* SliderJoint2D::CreateJoint(const internal::JointFrame& f) {
    b2PrismaticJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = f.connected->GetLocalPoint(f.connectedAnchor);
    d.localAnchorB = f.own->GetLocalPoint(f.ownAnchor);
    // The angle is relative to the own body but the joint keeps its axis in the connected body's
    // frame. With the own body at 30°, the connected one at 20° and m_angle 90, the world axis is
    // 120° and the local one 100°. The reference angle of 10° preserves the current relative
    // rotation.
    b2Rot axis(f.own->GetAngle() + m_angle * kDeg2Rad);
    d.localAxisA = f.connected->GetLocalVector(axis.GetXAxis());
    d.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    d.collideConnected = f.collideConnected;
    d.userData.pointer = f.userData;
    d.enableLimit = m_useLimits;
    // Box2D needs lower <= upper, so limits entered as 2 and -1 become -1..2.
    d.lowerTranslation = std::min(m_limits.min, m_limits.max);
    d.upperTranslation = std::max(m_limits.min, m_limits.max);
    d.enableMotor = m_useMotor;
    d.motorSpeed = m_motor.motorSpeed;
    d.maxMotorForce = std::max(m_motor.maxMotorTorque, 0.0f);
    return f.world->CreateJoint(&d);
}

void SliderJoint2D::ApplyLive() {
    auto* j = static_cast<b2PrismaticJoint*>(Box2DJoint());
    if (!j) return;
    j->EnableLimit(m_useLimits);
    j->SetLimits(std::min(m_limits.min, m_limits.max), std::max(m_limits.min, m_limits.max));
    j->EnableMotor(m_useMotor);
    j->SetMotorSpeed(m_motor.motorSpeed);
    j->SetMaxMotorForce(std::max(m_motor.maxMotorTorque, 0.0f));
}

void SliderJoint2D::SetAngle(float degrees) {
    m_angle = degrees;
    // Box2D has no setter for the axis of an existing prismatic joint.
    Rebuild();
}

void SliderJoint2D::SetUseLimits(bool on) {
    m_useLimits = on;
    ApplyLive();
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D limits) {
    m_limits = limits;
    ApplyLive();
}

void SliderJoint2D::SetUseMotor(bool on) {
    m_useMotor = on;
    ApplyLive();
}

void SliderJoint2D::SetMotor(JointMotor2D motor) {
    m_motor = motor;
    ApplyLive();
}

float SliderJoint2D::JointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(Box2DJoint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::JointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(Box2DJoint());
    return j ? j->GetJointSpeed() : 0.0f;
}

// Properties bind to the setters, not the fields, so a value written through them also reaches a
// live joint.
void SliderJoint2D::Describe(TypeBuilder<SliderJoint2D>& t) {
    t.Inherit<Joint2D>();
    t.Property("angle", &SliderJoint2D::SetAngle, &SliderJoint2D::Angle);
    t.Property("useLimits", &SliderJoint2D::SetUseLimits, &SliderJoint2D::UseLimits);
    t.Property("limits", &SliderJoint2D::SetLimits, &SliderJoint2D::Limits);
    t.Property("useMotor", &SliderJoint2D::SetUseMotor, &SliderJoint2D::UseMotor);
    t.Property("motor", &SliderJoint2D::SetMotor, &SliderJoint2D::Motor);
    t.Operation("SetUseLimits", &SliderJoint2D::SetUseLimits);
    t.Operation("SetUseMotor", &SliderJoint2D::SetUseMotor);
}

NUDGE_REGISTER_COMPONENT(SliderJoint2D)

} // namespace nudge
