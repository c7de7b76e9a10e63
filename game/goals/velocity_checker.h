#pragma once
// Fires when its own body moves faster than a target speed, at most once per cooldown.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
class RigidBody2D;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On an object with a rigid body (without one it never fires).
class VelocityChecker : public nudge::Behaviour {
public:
    /// Only its length matters: the speed (world units per second) to exceed strictly.
    nudge::Vec3 targetVelocity;
    /// Minimum seconds of game time between two fires.
    float coolDownTime = 0.0f;
    /// Invoked when the body's 2D speed is above the length of targetVelocity.
    nudge::CallbackList<> onReachTargetVelocity;
    /// The own rigid body, taken before the first frame.
    nudge::Handle<nudge::RigidBody2D> rb;
    /// Seconds since the last fire (keeps growing while the body is slow).
    float currentTime = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<VelocityChecker>& t);
    const char* TypeName() const override { return "VelocityChecker"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
