#pragma once
// Sets a joint's break force from a callback list (a whole number of newtons).

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class Joint2D;
} // namespace nudge

namespace game {

/// Anywhere in a level; the joint (of any kind) is set in the template.
class JointBreakForce : public nudge::Behaviour {
public:
    nudge::Handle<nudge::Joint2D> joint;

    /// The joint's break force becomes force; nothing without a joint.
    void SetBreakForce(int force);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<JointBreakForce>& t);
    const char* TypeName() const override { return "JointBreakForce"; }
};

} // namespace game
