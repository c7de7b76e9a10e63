#pragma once
// Sets a hinge's angle limits from callback lists, one end at a time.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class HingeJoint2D;
} // namespace nudge

namespace game {

/// Anywhere in a level; the hinge is set in the template.
class HingeJointLimits : public nudge::Behaviour {
public:
    nudge::Handle<nudge::HingeJoint2D> joint;
    /// The hinge's use-limits switch after each call.
    bool canUseLimits = false;
    /// The limits given so far (degrees); reset to (0, 0) before the first frame.
    nudge::JointAngleLimits2D jointAngleLimits{0.0f, 0.0f};

    /// Stores limit as the max (min) end and gives the hinge both ends; nothing without a hinge.
    void SetMaxLimit(float limit);
    void SetMinLimit(float limit);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<HingeJointLimits>& t);
    const char* TypeName() const override { return "HingeJointLimits"; }

protected:
    void OnStart() override { jointAngleLimits = {0.0f, 0.0f}; }

private:
    void Apply();
};

} // namespace game
