/*
 * Draws a closed spline as a filled polygon with an outline of varying width. The spline is
 * flattened in local units, moved to world space, then measured or handed to the device. Drawing
 * and measuring each refill the shared scratch list, so neither depends on the other having run.
 */
#include "engine/render/spline_shape_renderer.h"

#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_device.h"

namespace nudge {

void SplineShapeRenderer::Describe(TypeBuilder<SplineShapeRenderer>& t) {
    t.Inherit<Renderer>();
    t.Property("points", &SplineShapeRenderer::SetPoints, &SplineShapeRenderer::GetPoints);
    t.Field("fillColor", &SplineShapeRenderer::fillColor);
    t.Field("outlineColor", &SplineShapeRenderer::outlineColor);
    t.Field("outlineWidth", &SplineShapeRenderer::outlineWidth);
    t.Field("splineDetail", &SplineShapeRenderer::splineDetail);
}
NUDGE_REGISTER_COMPONENT(SplineShapeRenderer)

void SplineShapeRenderer::WorldOutline(std::vector<Vec2>& out, std::vector<float>* heights) const {
    spline.Tessellate(out, splineDetail, heights);
    const SceneObject& o = GetObject();
    for (Vec2& p : out) p = o.TransformPoint(Vec3(p)).xy();
}

RectF SplineShapeRenderer::ScreenBounds(RenderDevice& device) {
    WorldOutline(m_scratch);
    return ScreenBoxOf(device, m_scratch, outlineWidth * device.PixelsPerUnit() + 2.0f);
}

void SplineShapeRenderer::Draw(RenderDevice& device) {
    WorldOutline(m_scratch, &m_heights);
    // Fewer than three points enclose no area, so the outline is skipped too.
    if (m_scratch.size() < 3) return;
    device.FillPolygon(m_scratch, fillColor);
    if (outlineWidth > 0.0f) {
        // Scaling in place does not build up, since WorldOutline rewrites the heights on each
        // draw.
        for (float& h : m_heights) h *= outlineWidth;
        device.DrawPolyline(m_scratch, m_heights, outlineColor, true);
    }
}

} // namespace nudge
