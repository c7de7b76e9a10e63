/*
 * Keeps an outline in local units and, when shapes are built, passes the shape context a copy
 * moved by the collider's offset; replacing the points reports a shape change.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(internal::ShapeContext& ctx) const {
    std::vector<Vec2> p;
    p.reserve(m_points.size());
    // The offset goes into the copy, so repeated builds never add it twice.
    for (const Vec2& v : m_points) p.push_back(v + Offset());
    ctx.AddPolygon(p);
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Field("points", &PolygonCollider2D::m_points);
    t.Check("points", &ShapeRules::CheckPolygon);
}

NUDGE_REGISTER_COMPONENT(PolygonCollider2D)

} // namespace nudge
