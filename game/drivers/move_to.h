#pragma once
// Follows a target: moves its object (or, with physics, its rigid body) a fraction of the way
// toward the target each frame or physics step.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
} // namespace nudge

namespace game {

/// On the follower.
class MoveTo : public nudge::Behaviour {
public:
    /// What to follow.
    nudge::Handle<nudge::SceneObject> target;
    /// Fraction of the remaining way per second of physics step time (clamped to 1 per step).
    float speed = 0.0f;
    /// True: the rigid body moves in the physics steps; false: the object moves every frame.
    bool usePhysics = false;
    /// The own body, taken before the first frame when usePhysics.
    nudge::Handle<nudge::RigidBody2D> rb;
    /// The last computed physics target.
    nudge::Vec3 targetPos;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<MoveTo>& t);
    const char* TypeName() const override { return "MoveTo"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    float Factor() const;
};

} // namespace game
