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
    if (m_scratch.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : m_scratch) {
        Vec2 s = device.WorldToScreen(device.View(), p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    float m = outlineWidth * device.PixelsPerUnit() + 2.0f;
    return {x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
}

void SplineShapeRenderer::Draw(RenderDevice& device) {
    WorldOutline(m_scratch, &m_heights);
    if (m_scratch.size() < 3) return;
    device.FillPolygon(m_scratch, fillColor);
    if (outlineWidth > 0.0f) {
        for (float& h : m_heights) h *= outlineWidth;
        device.DrawPolyline(m_scratch, m_heights, outlineColor, true);
    }
}

} // namespace nudge
