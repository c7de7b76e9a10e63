#pragma once
// Text placed in the world (level labels, numbers on props): one or more lines ('\n') in the game
// face, sized in world units, turning with its object.

#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace nudge {

class TextMesh : public Renderer {
public:
    const char* TypeName() const override { return "TextMesh"; }
    /// Content fields: the renderer's, text, fontSize, color, bold, outlineWidth, outlineColor,
    /// anchor, alignment.
    static void Describe(TypeBuilder<TextMesh>& t);

    std::string text;
    /// Em size of the font in world units before the object's scale (usual 0.3..1).
    float fontSize = 0.5f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bold = false;
    /// Outline width in world units (0 = none) and its colour.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Point of the text block placed on the object, normalised: (0.5, 0.5) centre, (0, 1) top-left.
    Vec2 anchor{0.5f, 0.5f};
    /// Horizontal placement of each line within the block: 0 left, 0.5 centred, 1 right.
    float alignment = 0.5f;

    void Draw(RenderDevice& device) override;
    RectF ScreenBounds(RenderDevice& device) override;
};

} // namespace nudge
