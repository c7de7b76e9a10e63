#pragma once
// Fires while its object is turned into an angle range and the player holds the pointer, at most
// once per cooldown.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Watches the object's local z angle (degrees, 0 to 360).
class RotationChecker : public nudge::Behaviour {
public:
    /// x = lower, y = upper bound (degrees, 0..360, both exclusive) of the local z angle.
    nudge::Vec2 targetRangeZ;
    /// Minimum seconds of game time between two fires.
    float coolDownTime = 0.0f;
    /// Invoked when the angle is inside the range while the pointer is held.
    nudge::CallbackList<> onReachTargetRotation;
    /// Seconds since the last fire (keeps growing while nothing fires).
    float currentTime = 0.0f;

    /// The object's local z angle folded into [0, 360).
    float LocalAngle() const;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<RotationChecker>& t);
    const char* TypeName() const override { return "RotationChecker"; }

protected:
    void OnUpdate() override;
};

} // namespace game
