/*
 * Numbers renderers as they are constructed, describes their content fields and boxes world points
 * on screen for subclasses.
 */
#include "engine/render/renderer.h"

#include "engine/content/type_registry.h"
#include "engine/render/render_device.h"

namespace nudge {

namespace {
uint64_t g_nextCreationOrder = 1;
} // namespace

Renderer::Renderer() : m_creationOrder(g_nextCreationOrder++) {}

RectF Renderer::ScreenBoxOf(const RenderDevice& device, const std::vector<Vec2>& pts, float margin) {
    if (pts.empty()) return {};
    // Starts inside out, so the first point sets all four edges.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : pts) {
        Vec2 s = device.WorldToScreen(device.View(), p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // The margin counts twice in the size: x from 10 to 30 with margin 2 gives left 8, width 24.
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayer", &Renderer::sortingLayer);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("maskInteraction", &Renderer::maskInteraction);
}

} // namespace nudge
