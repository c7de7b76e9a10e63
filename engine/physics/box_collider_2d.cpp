/*
 * Supplies the base collider with one box centred on the offset; a changed size triggers a
 * rebuild, which calls BuildShapes.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/content/type_registry.h"
#include "engine/physics/physics_enums.h"
#include "engine/physics/shape_rules.h"

#include <cmath>

#include "engine/physics/internal/shape_context.h"

namespace nudge {

void BoxCollider2D::SetSize(Vec2 size) {
    // Signs are dropped before the comparison, so setting (-2, 3) over a stored (2, 3) is no
    // change and costs no rebuild.
    size = Vec2(std::fabs(size.x), std::fabs(size.y));
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(internal::ShapeContext& ctx) const { ctx.AddBox(Offset(), m_size); }

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Inherit<Collider2D>();
    t.Property("size", &BoxCollider2D::SetSize, &BoxCollider2D::Size);
    t.Check("size", &ShapeRules::CheckSize);
}

NUDGE_REGISTER_COMPONENT(BoxCollider2D)

} // namespace nudge
