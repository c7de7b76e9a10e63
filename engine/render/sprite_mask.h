#pragma once
// A sprite mask: its picture's visible pixels (or its shape) form an area that cuts the renderers
// whose maskInteraction asks for it. The mask itself is never seen.

#include "engine/render/sprite_base.h"

namespace nudge {

class SpriteMask : public SpriteBase {
public:
    const char* TypeName() const override { return "SpriteMask"; }

    /// Content fields: the sprite's (its colour is never seen).
    static void Describe(TypeBuilder<SpriteMask>& t);

    bool IsMask() const override { return true; }
    /// Draws the mask area in opaque white (into the mask target).
    void Draw(RenderDevice& device) override { DrawWith(device, Color{1.0f, 1.0f, 1.0f, 1.0f}); }
};

} // namespace nudge
