#pragma once
// Pulls its own rigid body toward a target every frame with an impulse that grows with the distance.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
} // namespace nudge

namespace game {

/// On an object with a dynamic rigid body.
class ApplyForceTowards : public nudge::Behaviour {
public:
    /// What to pull toward.
    nudge::Handle<nudge::SceneObject> target;
    /// Impulse per world unit of distance, applied once per frame.
    float force = 1.0f;
    /// The own body, taken before the first frame.
    nudge::Handle<nudge::RigidBody2D> rb;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<ApplyForceTowards>& t);
    const char* TypeName() const override { return "ApplyForceTowards"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
