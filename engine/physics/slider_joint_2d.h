#pragma once
// A slider: the own body moves along one axis relative to the connected body and does not turn
// relative to it; optional translation limits and a motor.

#include "engine/physics/joint_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class SliderJoint2D final : public Joint2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<SliderJoint2D>& t);
    const char* TypeName() const override { return "SliderJoint2D"; }
    /// Axis angle in degrees, relative to the own object's rotation (0 = its local +x).
    float Angle() const { return m_angle; }
    void SetAngle(float degrees);
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool on);
    /// Translation limits along the axis in world units, from the pose when the joint was built.
    JointTranslationLimits2D Limits() const { return m_limits; }
    void SetLimits(JointTranslationLimits2D limits);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool on);
    /// Motor speed in units per second and its maximum force in newtons (maxMotorTorque).
    JointMotor2D Motor() const { return m_motor; }
    void SetMotor(JointMotor2D motor);
    /// Current translation along the axis and its speed.
    float JointTranslation() const;
    float JointSpeed() const;

protected:
    b2Joint* CreateJoint(const internal::JointFrame& frame) override;

private:
    void ApplyLive();
    float m_angle = 0.0f;
    bool m_useLimits = false;
    JointTranslationLimits2D m_limits;
    bool m_useMotor = false;
    JointMotor2D m_motor;
};

} // namespace nudge
