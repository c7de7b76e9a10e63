#pragma once
// A sprite in the world: an image, a colour emoji or a flat shape, tinted, mirrored, sorted.

#include "engine/render/sprite_base.h"

namespace nudge {

class SpriteRenderer : public SpriteBase {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }

    /// Tint: multiplies the picture's colours; the fill colour of shapes.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Content fields: the sprite's and color.
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    void Draw(RenderDevice& device) override { DrawWith(device, color); }
};

} // namespace nudge
