#pragma once
// An edge collider: an open chain of line segments in local units (ground lines, walls).
// Points closer than 0.005 to the previous one are skipped.

#include <vector>

#include "engine/physics/collider_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class EdgeCollider2D final : public Collider2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<EdgeCollider2D>& t);
    const char* TypeName() const override { return "EdgeCollider2D"; }
    /// Chain points (default: (-0.5, 0) to (0.5, 0)). At least two are needed.
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(internal::ShapeContext& ctx) const override;

private:
    std::vector<Vec2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace nudge
