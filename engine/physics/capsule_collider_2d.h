#pragma once
// A capsule collider: a box with round ends along its direction. size is the full extent; the
// end caps have a radius of half the shorter side.

#include "engine/physics/collider_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class CapsuleCollider2D final : public Collider2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<CapsuleCollider2D>& t);
    const char* TypeName() const override { return "CapsuleCollider2D"; }
    /// Full width and height (default 0.5 x 1). A capsule shorter than it is thick is a circle.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);
    /// Axis of the round ends (default vertical).
    CapsuleDirection2D Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(internal::ShapeContext& ctx) const override;

private:
    Vec2 m_size{0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;
};

} // namespace nudge
