#pragma once
// Shakes its own rigid body sideways forever: +offsetX and back, linear, starting before the first frame.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
} // namespace nudge

namespace game {

/// On an object with a rigid body (usually kinematic).
class RigidbodyShaker : public nudge::Behaviour {
public:
    /// Distance of each swing in world units, to the right of where the body starts.
    float offsetX = 0.05f;
    /// Seconds of game time per swing (there and back takes twice this).
    float duration = 0.05f;
    /// The own body, taken before the first frame.
    nudge::Handle<nudge::RigidBody2D> rb;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<RigidbodyShaker>& t);
    const char* TypeName() const override { return "RigidbodyShaker"; }

protected:
    void OnStart() override;
};

} // namespace game
