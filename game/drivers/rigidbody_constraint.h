#pragma once
// Switches the frozen axes of its own rigid body from callback lists.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class RigidBody2D;
} // namespace nudge

namespace game {

/// On an object with a rigid body.
class RigidbodyConstraint : public nudge::Behaviour {
public:
    /// The own body, taken before the first frame.
    nudge::Handle<nudge::RigidBody2D> rb;

    /// Each replaces the whole constraint set: x frozen / y frozen / rotation frozen / all / none.
    void FreezeX();
    void FreezeY();
    void FreezeZ();
    void FreezeAll();
    void FreeAll();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<RigidbodyConstraint>& t);
    const char* TypeName() const override { return "RigidbodyConstraint"; }

protected:
    void OnStart() override;

private:
    void Set(int constraints);
};

} // namespace game
