#pragma once
// A box collider: width and height in the object's local units, centred on the offset.

#include "engine/physics/collider_2d.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class BoxCollider2D final : public Collider2D {
public:
    /// Content fields and operations (see engine/content/type_builder.h).
    static void Describe(TypeBuilder<BoxCollider2D>& t);
    const char* TypeName() const override { return "BoxCollider2D"; }
    /// Full width and height (default 1 x 1).
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(internal::ShapeContext& ctx) const override;

private:
    Vec2 m_size{1.0f, 1.0f};
};

} // namespace nudge
