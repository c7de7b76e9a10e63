#pragma once
// A distance joint: keeps the anchors at `distance` (a rod), or at most that far apart (a rope)
// when maxDistanceOnly is on.

#include "engine/physics/joint_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class DistanceJoint2D final : public Joint2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<DistanceJoint2D>& t);
    const char* TypeName() const override { return "DistanceJoint2D"; }
    /// Length in world units (default 1).
    float Distance() const { return m_distance; }
    void SetDistance(float distance);
    /// When on (default), the length is the anchors' distance when the joint is built.
    bool AutoConfigureDistance() const { return m_autoDistance; }
    void SetAutoConfigureDistance(bool on);
    /// Rope mode: only the maximum length is enforced.
    bool MaxDistanceOnly() const { return m_maxDistanceOnly; }
    void SetMaxDistanceOnly(bool on);

protected:
    b2Joint* CreateJoint(const internal::JointFrame& frame) override;

private:
    float m_distance = 1.0f;
    bool m_autoDistance = true;
    bool m_maxDistanceOnly = false;
};

} // namespace nudge
