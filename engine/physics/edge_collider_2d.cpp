/*
 * Supplies the base collider with an open chain of points; SetPoints rebuilds on every call,
 * without comparing.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(internal::ShapeContext& ctx) const {
    std::vector<Vec2> p;
    p.reserve(m_points.size());
    // The offset is added here because AddChain receives only points.
    for (const Vec2& v : m_points) p.push_back(v + Offset());
    ctx.AddChain(p);
}

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
    t.Inherit<Collider2D>();
    // Bound straight to the member, so writes through this field bypass SetPoints and its rebuild.
    t.Field("points", &EdgeCollider2D::m_points);
    t.Check("points", &ShapeRules::CheckChain);
}

NUDGE_REGISTER_COMPONENT(EdgeCollider2D)

} // namespace nudge
