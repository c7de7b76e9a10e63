#pragma once
// A soft ring the author built and wired from circle-collider nodes: every frame its spline
// shape follows the nodes with the placement and tangent rules of SoftSurface.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class CircleCollider2D;
class Collider2D;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class SoftSurfaceCircle : public nudge::Behaviour {
public:
    // --- setup ---------------------------------------------------------------------------------
    /// The ring nodes in order; node i drives spline point i.
    std::vector<nudge::Handle<nudge::CircleCollider2D>> points;
    nudge::Handle<nudge::SplineShapeRenderer> spriteShape;
    float splineOffset = 0.5f;
    float colliderRadius = 0.1f;
    float axisOffset = 0.2f;
    // --- testing -------------------------------------------------------------------------------
    bool canApplyRigidity = true;
    float rigidity = 1.0f;
    bool canUseOriginalScale = false;

    /// Copies the nodes into the spline.
    void UpdateShape();
    /// Kept empty: the shape is updated by UpdateShape.
    void UpdateVertices() {}
    void UpdateVerticies() {}

    static void Describe(nudge::TypeBuilder<SoftSurfaceCircle>& t);
    const char* TypeName() const override { return "SoftSurfaceCircle"; }

protected:
    void OnUpdate() override;

private:
    std::vector<nudge::Collider2D*> m_drivers;
};

} // namespace game
