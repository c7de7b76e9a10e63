#pragma once
// The look of a line: a texture (a sprite name) with an offset and a scale, so textures can scroll.

#include <string>

#include "engine/core/math.h"

namespace nudge {

template <typename T>
class TypeBuilder;

struct Material {
    /// Sprite name of the texture ("art/rope.png", "emoji:⭐"); "" = flat colour.
    std::string texture;
    /// Added to the texture coordinates; animate x to scroll a texture along a line (1 = one tile).
    Vec2 textureOffset{0.0f, 0.0f};
    /// Tiles per tile length (2 packs two copies where one would be).
    Vec2 textureScale{1.0f, 1.0f};
    /// Multiplies the texture (or is the flat colour).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Content fields: texture, textureOffset, textureScale, color.
    static void Describe(TypeBuilder<Material>& t);
};

} // namespace nudge
