#pragma once
// One hair strand: a chain of rigid bodies drawn as one line whose points follow the bodies.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/line_renderer.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the root of a strand; the hinge joint on this object pins the strand to the head.
class Hair : public nudge::Behaviour {
public:
    /// Kept for templates; not consulted.
    float offsetY = 0.0f;
    /// The strand's bodies in chain order (line point i follows body i).
    std::vector<nudge::Handle<nudge::RigidBody2D>> rbs;
    /// The strand's line; its point count equals the number of bodies.
    nudge::Handle<nudge::LineRenderer> line;

    /// Author-time: every rigid body of the strand's hierarchy in hierarchy order, and the own line.
    void CacheComponents();
    /// Author-time: puts the line's points on the bodies now.
    void ResetPositions();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Hair>& t);
    const char* TypeName() const override { return "Hair"; }

protected:
    void OnFixedUpdate() override { ResetPositions(); }
};

} // namespace game
