/*
 * Slides an object between two local positions according to its target's distance. OnStart records
 * the near distance and authored position, and OnUpdate moves it from there toward targetPos;
 * without a target it stays where it is.
 */
#include "game/props/watermelon_shadow.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "game/props/distance_blend.h"

namespace game {

void WatermelonShadow::OnStart() {
    if (nudge::SceneObject* o = target.Get()) minDistance = (o->Position() - GetObject().Position()).Length();
    defaultPos = GetObject().LocalPosition();
}

void WatermelonShadow::OnUpdate() {
    nudge::SceneObject* o = target.Get();
    if (!o) return;
    float d = (o->Position() - GetObject().Position()).Length();
    t = DistanceBlend(d, minDistance, maxDistance);
    // Distances are measured in world space, but the slide is in local space: from x = 0 to x = 2,
    // t = 0.25 gives 0.5.
    GetObject().SetLocalPosition(defaultPos + (targetPos - defaultPos) * t);
}

void WatermelonShadow::Describe(nudge::TypeBuilder<WatermelonShadow>& b) {
    b.Field("target", &WatermelonShadow::target);
    b.Field("maxDistance", &WatermelonShadow::maxDistance);
    b.Field("targetPos", &WatermelonShadow::targetPos);
    b.Field("defaultPos", &WatermelonShadow::defaultPos);
    b.Field("minDistance", &WatermelonShadow::minDistance);
    b.Field("t", &WatermelonShadow::t);
}

NUDGE_REGISTER_COMPONENT(WatermelonShadow)

} // namespace game
