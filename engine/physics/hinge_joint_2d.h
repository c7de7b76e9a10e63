#pragma once
// A hinge: the two bodies turn about the shared anchor point, optionally within angle limits and
// driven by a motor. Angles are the own body's rotation relative to the connected body, in degrees.

#include "engine/physics/joint_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class HingeJoint2D final : public Joint2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<HingeJoint2D>& t);
    const char* TypeName() const override { return "HingeJoint2D"; }
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool on);
    /// Limits in degrees relative to the pose when the joint was built (default 0..359).
    JointAngleLimits2D Limits() const { return m_limits; }
    void SetLimits(JointAngleLimits2D limits);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool on);
    /// Motor speed in degrees per second (positive turns the own body counter-clockwise) and torque in N·m.
    JointMotor2D Motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);
    /// Current angle and speed of the own body relative to the connected one (degrees, degrees/s).
    float JointAngle() const;
    float JointSpeed() const;

protected:
    b2Joint* CreateJoint(const internal::JointFrame& frame) override;

private:
    void ApplyLive();
    bool m_useLimits = false;
    JointAngleLimits2D m_limits;
    bool m_useMotor = false;
    JointMotor2D m_motor;
};

} // namespace nudge
