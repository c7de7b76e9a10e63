/*
 * Scrolls a line's texture by rewriting its material offset every frame; without a line renderer
 * it does nothing.
 */
#include "game/props/scroll_tex.h"

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/render/line_renderer.h"

namespace game {

void ScrollTex::OnStart() {
    lineRenderer = GetObject().GetComponent<nudge::LineRenderer>();
    if (nudge::LineRenderer* line = lineRenderer.Get(); line && line->material.texture.empty())
        nudge::Log::Error("Line Renderer material should have a texture assigned for animation.");
}

void ScrollTex::OnUpdate() {
    // Computed from total game time rather than summed per frame, so no rounding error builds up:
    // speed 0.5 at 3 s gives -1.5. The product is formed in double before narrowing to float.
    if (nudge::LineRenderer* line = lineRenderer.Get())
        line->material.textureOffset = {float(-double(scrollSpeed) * nudge::Time::GameTime()), 0.0f};
}

void ScrollTex::Describe(nudge::TypeBuilder<ScrollTex>& t) {
    t.Field("scrollSpeed", &ScrollTex::scrollSpeed);
    t.Field("lineRenderer", &ScrollTex::lineRenderer);
}

NUDGE_REGISTER_COMPONENT(ScrollTex)

} // namespace game
