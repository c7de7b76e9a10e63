#pragma once
// A spring between two anchors: it pulls them toward `distance` with the given frequency and
// damping ratio. Frequency 0 makes it a rigid rod.

#include "engine/physics/joint_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class SpringJoint2D final : public Joint2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<SpringJoint2D>& t);
    const char* TypeName() const override { return "SpringJoint2D"; }
    /// Rest length in world units (default 0.005).
    float Distance() const { return m_distance; }
    void SetDistance(float distance);
    /// When on (default), the rest length is the anchors' distance when the joint is built.
    bool AutoConfigureDistance() const { return m_autoDistance; }
    void SetAutoConfigureDistance(bool on);
    /// Oscillation frequency in Hz (default 1; usual 1..10).
    float Frequency() const { return m_frequency; }
    void SetFrequency(float hz);
    /// 0 = no damping, 1 = critical damping (default 0).
    float DampingRatio() const { return m_dampingRatio; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(const internal::JointFrame& frame) override;

private:
    float m_distance = 0.005f;
    bool m_autoDistance = true;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;
};

} // namespace nudge
