#pragma once
// A circle collider: radius in the object's local units (scaled by the larger axis of its scale).

#include "engine/physics/collider_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class CircleCollider2D final : public Collider2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<CircleCollider2D>& t);
    const char* TypeName() const override { return "CircleCollider2D"; }
    /// Radius in local units (default 0.5).
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(internal::ShapeContext& ctx) const override;

private:
    float m_radius = 0.5f;
};

} // namespace nudge
