/*
 * Writes one height value to all points of a spline shape when SetHeight is called; nothing here
 * calls it by itself.
 */
#include "game/softbody/ssc_height_handler.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/spline_shape_renderer.h"

namespace game {

void SSC_HeightHandler::SetHeight() {
    // The fallback looks on this object only, not its children, and the shape found stays assigned
    // for later calls.
    if (!spriteShapeController.Get()) spriteShapeController = GetObject().GetComponent<nudge::SplineShapeRenderer>();
    nudge::SplineShapeRenderer* shape = spriteShapeController.Get();
    if (!shape) return;
    for (int i = 0; i < shape->spline.GetPointCount(); ++i) shape->spline.SetHeight(i, heightSpline);
}

void SSC_HeightHandler::Describe(nudge::TypeBuilder<SSC_HeightHandler>& t) {
    t.Field("spriteShapeController", &SSC_HeightHandler::spriteShapeController);
    t.Field("heightSpline", &SSC_HeightHandler::heightSpline);
}

NUDGE_REGISTER_COMPONENT(SSC_HeightHandler)

} // namespace game
