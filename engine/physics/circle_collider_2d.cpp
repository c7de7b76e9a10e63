/*
 * Supplies the base collider with one circle at the offset; a changed radius triggers a rebuild,
 * which calls BuildShapes.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include <algorithm>

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void CircleCollider2D::SetRadius(float radius) {
    // Zero and negative radii become 0.0001, so the circle never collapses to a point. Clamping
    // before the comparison means setting 0 twice rebuilds at most once.
    radius = std::max(radius, 0.0001f);
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(internal::ShapeContext& ctx) const { ctx.AddCircle(Offset(), m_radius); }

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Property("radius", &CircleCollider2D::SetRadius, &CircleCollider2D::Radius);
    t.Check("radius", &ShapeRules::CheckRadius);
    t.Operation("SetRadius", &CircleCollider2D::SetRadius);
}

NUDGE_REGISTER_COMPONENT(CircleCollider2D)

} // namespace nudge
