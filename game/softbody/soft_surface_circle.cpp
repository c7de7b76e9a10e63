/*
 * Makes a spline outline follow a ring of circle colliders that is already wired up. Each update
 * resolves the node handles into m_drivers, checks that ring and spline agree in size, and then
 * places the spline points one by one through SoftOutline::DrivePoint. Nothing here creates bodies
 * or joints.
 */
#include "game/softbody/soft_surface_circle.h"

#include "engine/content/type_registry.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "game/softbody/soft_outline.h"

namespace game {

// There is no creation step, so the spline keeps its authored outline until the first update.
void SoftSurfaceCircle::OnUpdate() { UpdateShape(); }

void SoftSurfaceCircle::UpdateShape() {
    nudge::SplineShapeRenderer* shape = spriteShape.Get();
    if (!shape || points.empty()) return;
    m_drivers.clear();
    // Lost nodes are left out, which would shift later nodes to the wrong spline point; the size
    // check below stops that.
    for (const auto& p : points)
        if (nudge::CircleCollider2D* c = p.Get()) m_drivers.push_back(c);
    // A ring that lost a node or does not match its spline is left as it is (an authoring error).
    if (m_drivers.size() != points.size() || int(points.size()) != shape->spline.GetPointCount()) return;
    const SoftOutline::Settings s{splineOffset, axisOffset, canApplyRigidity, rigidity, canUseOriginalScale};
    for (int i = 0; i < int(m_drivers.size()); ++i)
        SoftOutline::DrivePoint(shape->spline, m_drivers, i, s, colliderRadius);
}

void SoftSurfaceCircle::Describe(nudge::TypeBuilder<SoftSurfaceCircle>& t) {
    t.Field("points", &SoftSurfaceCircle::points);
    t.Field("spriteShape", &SoftSurfaceCircle::spriteShape);
    t.Field("splineOffset", &SoftSurfaceCircle::splineOffset);
    t.Field("colliderRadius", &SoftSurfaceCircle::colliderRadius);
    t.Field("axisOffset", &SoftSurfaceCircle::axisOffset);
    t.Field("canApplyRigidity", &SoftSurfaceCircle::canApplyRigidity);
    t.Field("rigidity", &SoftSurfaceCircle::rigidity);
    t.Field("canUseOriginalScale", &SoftSurfaceCircle::canUseOriginalScale);
}

NUDGE_REGISTER_COMPONENT(SoftSurfaceCircle)

} // namespace game
