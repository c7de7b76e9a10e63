#pragma once
// What sprites and sprite masks share: a picture or a flat vector shape placed by a size box and a
// pivot on its object, mirrored on request, drawn with the object's position, rotation and scale.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace nudge {

/// Built-in flat shapes, named in `sprite` as "shape:<name>".
enum class SpriteShape { None = 0, Circle = 1, Box = 2, RoundedBox = 3, Capsule = 4, Triangle = 5, Polygon = 6 };

class SpriteBase : public Renderer {
public:
    /// Content fields: the renderer's, sprite, size, pivot, flipX, flipY, cornerRadius, polygon.
    static void Describe(TypeBuilder<SpriteBase>& t);

    /// What to draw: an image under the content folder ("art/cloud.png"), a colour emoji
    /// ("emoji:🏀") or a flat shape: "shape:circle", "shape:box", "shape:roundedBox",
    /// "shape:capsule" (round ends on the long axis), "shape:triangle" (apex up) or "shape:polygon"
    /// (the `polygon` points). "" draws nothing.
    std::string sprite;
    /// Size of the sprite's box in world units before the object's scale (usual 1 x 1).
    Vec2 size{1.0f, 1.0f};
    /// The point of the box placed on the object's position, normalised: (0,0) bottom-left,
    /// (0.5,0.5) centre.
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    /// Corner radius of "shape:roundedBox" in world units.
    float cornerRadius = 0.15f;
    /// Outline of "shape:polygon" in the object's local units (relative to the object, the box
    /// and pivot are not applied). Simple polygon, either winding.
    std::vector<Vec2> polygon;

    /// The shape named by `sprite` (None for pictures).
    SpriteShape Shape() const;
    /// "" when name can be drawn: "" (nothing), "emoji:" and an emoji, "shape:" and a known
    /// shape, or a usable image under the content folder (safe path, inside the folder after links,
    /// declaring at most ImageProbe::kMaxImageSide pixels a side); else what is wrong. Also the
    /// rule of every other field that names a sprite (material textures, interface images).
    static std::string CheckSpriteName(const std::string& name);
    /// The picture of `sprite` (nullptr for shapes or when it can't be loaded).
    TexturePtr Picture(RenderDevice& device);
    /// Corners of the sprite's box in world space (bottom-left, bottom-right, top-right, top-left).
    void WorldCorners(Vec2 out[4]) const;
    RectF ScreenBounds(RenderDevice& device) override;

protected:
    /// Draws the sprite with the colour (pictures are tinted by it).
    void DrawWith(RenderDevice& device, Color color);
    /// The outline of a flat shape in world space.
    void ShapeOutline(RenderDevice& device, SpriteShape shape, std::vector<Vec2>& out) const;

private:
    TexturePtr m_picture;
    std::string m_pictureName;
};

} // namespace nudge
