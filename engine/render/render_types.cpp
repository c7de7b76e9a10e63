/*
 * Registers the colour hook, then the render component types. The use macros and the calls name
 * the same seven types, so keep both lists in step when adding or removing one.
 */
#include "engine/render/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/render_tweens.h"

namespace nudge {

NUDGE_USE_TYPE(Camera)
NUDGE_USE_TYPE(VirtualCamera)
NUDGE_USE_TYPE(SpriteRenderer)
NUDGE_USE_TYPE(SpriteMask)
NUDGE_USE_TYPE(LineRenderer)
NUDGE_USE_TYPE(SplineShapeRenderer)
NUDGE_USE_TYPE(TextMesh)

void RegisterRenderTypes() {
    RenderTweens::RegisterColorHook();
    NUDGE_CALL_TYPE(Camera);
    NUDGE_CALL_TYPE(VirtualCamera);
    NUDGE_CALL_TYPE(SpriteRenderer);
    NUDGE_CALL_TYPE(SpriteMask);
    NUDGE_CALL_TYPE(LineRenderer);
    NUDGE_CALL_TYPE(SplineShapeRenderer);
    NUDGE_CALL_TYPE(TextMesh);
}

} // namespace nudge
