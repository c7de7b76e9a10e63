#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(internal::ShapeContext& ctx) const {
    std::vector<Vec2> p;
    p.reserve(m_points.size());
    for (const Vec2& v : m_points) p.push_back(v + Offset());
    ctx.AddChain(p);
}

} // namespace nudge
