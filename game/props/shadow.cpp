/*
 * Shrinks an object as its target moves away. OnStart records the near distance and full scale,
 * which OnUpdate then reduces by the blend factor; without a target the scale stays put.
 */
#include "game/props/shadow.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "game/props/distance_blend.h"

namespace game {

void Shadow::OnStart() {
    if (nudge::SceneObject* o = target.Get()) minDistance = (o->Position() - GetObject().Position()).Length();
    maxScale = GetObject().LocalScale();
}

void Shadow::OnUpdate() {
    nudge::SceneObject* o = target.Get();
    if (!o) return;
    float d = (o->Position() - GetObject().Position()).Length();
    t = DistanceBlend(d, minDistance, maxDistance);
    // With distances 1 and 5, a target at 4 gives t = 0.75 and a quarter of the full scale.
    GetObject().SetLocalScale(maxScale * (1.0f - t));
}

void Shadow::Describe(nudge::TypeBuilder<Shadow>& b) {
    b.Field("target", &Shadow::target);
    b.Field("maxDistance", &Shadow::maxDistance);
    b.Field("maxScale", &Shadow::maxScale);
    b.Field("minDistance", &Shadow::minDistance);
    b.Field("t", &Shadow::t);
}

NUDGE_REGISTER_COMPONENT(Shadow)

} // namespace game
