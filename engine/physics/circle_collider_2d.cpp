#include "engine/physics/circle_collider_2d.h"

#include <algorithm>

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(radius, 0.0001f);
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(internal::ShapeContext& ctx) const { ctx.AddCircle(Offset(), m_radius); }

} // namespace nudge
