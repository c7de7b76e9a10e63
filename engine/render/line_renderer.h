#pragma once
// A line through points, in world space or in its object's local space, flat or textured (the
// material's texture can scroll along it through its offset).

#include <vector>

#include "engine/content/enum_table.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace nudge {

/// How a texture runs along a line.
enum class LineTextureMode { Stretch = 0, Tile = 1 };
NUDGE_ENUM_TABLE(LineTextureMode, {"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile})

class LineRenderer : public Renderer {
public:
    const char* TypeName() const override { return "LineRenderer"; }
    /// Content fields: the renderer's, positions, useWorldSpace, width, widthMultiplier, color,
    /// loop, material, textureMode.
    static void Describe(TypeBuilder<LineRenderer>& t);

    /// The points of the line (world units; local to the object unless useWorldSpace).
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    /// Width in world units; the drawn width is width * widthMultiplier.
    float width = 0.1f;
    float widthMultiplier = 1.0f;
    /// Tint of the line (multiplies the material colour).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Joins the last point back to the first.
    bool loop = false;
    Material material;
    /// Stretch: the texture once over the whole line. Tile: repeated every tile length (the
    /// drawn width times the texture's aspect), divided by material.textureScale.x.
    LineTextureMode textureMode = LineTextureMode::Tile;

    int PositionCount() const { return int(positions.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int count);
    /// Point i; out-of-range indices are ignored (set) or read as zero (get).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    /// The points in world space.
    std::vector<Vec2> WorldPoints() const;

    void Draw(RenderDevice& device) override;
    RectF ScreenBounds(RenderDevice& device) override;

private:
    void DrawTextured(RenderDevice& device, const Texture& texture, const std::vector<Vec2>& pts, float w);
    TexturePtr m_texture;
    std::string m_textureName;
};

} // namespace nudge
