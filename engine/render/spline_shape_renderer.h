#pragma once
// A filled closed spline with an outline (soft bodies, hills, blobs): the spline's points are in
// the object's local space; the outline's width at each point is outlineWidth times its height.

#include "engine/render/renderer.h"
#include "engine/render/spline.h"

namespace nudge {

class SplineShapeRenderer : public Renderer {
public:
    SplineShapeRenderer() { spline.SetOwner(this); }
    const char* TypeName() const override { return "SplineShapeRenderer"; }
    /// Content fields: the renderer's, points, fillColor, outlineColor, outlineWidth, splineDetail.
    static void Describe(TypeBuilder<SplineShapeRenderer>& t);
    /// The spline's points (content access).
    const std::vector<SplinePoint>& GetPoints() const { return spline.Points(); }
    void SetPoints(const std::vector<SplinePoint>& points) { spline.SetPoints(points); }

    /// The control points (local units). Edit through its setters; invalid moves are refused.
    Spline spline;
    /// Colour of the interior.
    Color fillColor{1.0f, 0.8f, 0.3f, 1.0f};
    /// Colour and width (world units) of the outline; width 0 draws none.
    Color outlineColor{0.25f, 0.2f, 0.15f, 1.0f};
    float outlineWidth = 0.08f;
    /// Subdivisions of each curved segment (straight ones are never split). Usual 8..16.
    int splineDetail = 10;

    /// The drawn outline in world space.
    void WorldOutline(std::vector<Vec2>& out, std::vector<float>* heights = nullptr) const;

    void Draw(RenderDevice& device) override;
    RectF ScreenBounds(RenderDevice& device) override;

private:
    std::vector<Vec2> m_scratch;
    std::vector<float> m_heights;
};

} // namespace nudge
