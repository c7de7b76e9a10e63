#pragma once
// A polygon collider: one closed outline (convex or not, either winding) in local units.
// Concave outlines are split into convex pieces of at most 8 corners.

#include <vector>

#include "engine/physics/collider_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class PolygonCollider2D final : public Collider2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<PolygonCollider2D>& t);
    const char* TypeName() const override { return "PolygonCollider2D"; }
    /// Corners of the outline (default: a unit square). Fewer than 3 usable corners give no shape.
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(internal::ShapeContext& ctx) const override;

private:
    std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace nudge
