#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void BoxCollider2D::SetSize(Vec2 size) {
    size = Vec2(std::fabs(size.x), std::fabs(size.y));
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(internal::ShapeContext& ctx) const { ctx.AddBox(Offset(), m_size); }

} // namespace nudge
