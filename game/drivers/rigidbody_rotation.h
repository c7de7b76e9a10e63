#pragma once
// Turns its own rigid body once to a set angle over a time, starting before the first frame.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
} // namespace nudge

namespace game {

/// On an object with a rigid body (usually kinematic).
class RigidbodyRotation : public nudge::Behaviour {
public:
    /// End rotation in degrees.
    float targetZ = 0.0f;
    /// Seconds of game time the turn takes (the tween library's default easing).
    float duration = 1.0f;
    /// The own body, taken before the first frame.
    nudge::Handle<nudge::RigidBody2D> rb;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<RigidbodyRotation>& t);
    const char* TypeName() const override { return "RigidbodyRotation"; }

protected:
    void OnStart() override;
};

} // namespace game
