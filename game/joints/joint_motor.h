#pragma once
// Drives the hinge motor on its object back and forth: the speed flips sign every period.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class HingeJoint2D;
} // namespace nudge

namespace game {

/// On an object with a hinge whose motor is switched on in the template.
class JointMotor : public nudge::Behaviour {
public:
    /// Motor speed in degrees per second; negated at every reversal (the first run turns at -speed).
    float motorSpeed = 0.0f;
    /// Seconds of game time between reversals.
    float duration = 1.0f;
    /// The hinge, taken before the first frame.
    nudge::Handle<nudge::HingeJoint2D> joint;

    /// Starts the reversing routine (started once before the first frame).
    void StartMotor();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<JointMotor>& t);
    const char* TypeName() const override { return "JointMotor"; }

protected:
    void OnStart() override;

private:
    nudge::Routine Reverse();
};

} // namespace game
