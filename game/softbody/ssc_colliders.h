#pragma once
// A simple generator of capsule segments along a spline shape (no anchors, no outline update):
// its segments are made again each time it starts.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class SSC_Colliders : public nudge::Behaviour {
public:
    float radius = 0.5f;
    float overlapMargin = 1.0f;
    float offset = 0.1f;
    nudge::Handle<nudge::SplineShapeRenderer> spriteShapeController;
    /// The segment objects of the last generation, in spline order.
    std::vector<nudge::Handle<nudge::SceneObject>> colliders;

    /// GenerateCapsuleColliders, then AddPhyx (authoring command).
    void BuildSoftBody();
    /// One capsule segment per chord, children of this object (replaces the earlier ones).
    void GenerateCapsuleColliders();
    /// Hinges between consecutive segments, limits -10..10 degrees.
    void AddPhyx();
    void DestroyExistingColliders();

    static void Describe(nudge::TypeBuilder<SSC_Colliders>& t);
    const char* TypeName() const override { return "SSC_Colliders"; }

protected:
    void OnStart() override;
};

} // namespace game
