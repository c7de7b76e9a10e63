/*
 * Builds a capsule from two circles and a box between them, or from a single circle when there is
 * no room for a straight part. Both setters skip the rebuild when the value is unchanged.
 */
#include "engine/physics/capsule_collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include <cmath>

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size = Vec2(std::fabs(size.x), std::fabs(size.y));
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == m_direction) return;
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(internal::ShapeContext& ctx) const {
    bool horizontal = m_direction == CapsuleDirection2D::Horizontal;
    float length = horizontal ? m_size.x : m_size.y;
    float thickness = horizontal ? m_size.y : m_size.x;
    float r = thickness * 0.5f;
    Vec2 c = Offset();
    // The default 0.5 x 1 vertical capsule gives r = 0.25 and half = 0.25: circles 0.25 above and
    // below the centre and a 0.5 x 0.5 box, 1 high in all.
    float half = length * 0.5f - r; // centre to cap centre
    // Also catches negative values: a vertical 2 x 1 size gives half = -0.5 and becomes one circle
    // of radius 1.
    if (half <= 0.0005f) {
        ctx.AddCircle(c, r);
        return;
    }
    Vec2 axis = horizontal ? Vec2(1.0f, 0.0f) : Vec2(0.0f, 1.0f);
    ctx.AddCircle(c + axis * half, r);
    ctx.AddCircle(c - axis * half, r);
    ctx.AddBox(c, horizontal ? Vec2(half * 2.0f, thickness) : Vec2(thickness, half * 2.0f));
}

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Property("size", &CapsuleCollider2D::SetSize, &CapsuleCollider2D::Size);
    t.Check("size", &ShapeRules::CheckSize);
    t.Property("direction", &CapsuleCollider2D::SetDirection, &CapsuleCollider2D::Direction);
}

NUDGE_REGISTER_COMPONENT(CapsuleCollider2D)

} // namespace nudge
