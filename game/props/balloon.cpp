/*
 * Scales an object by its distance to a target. OnStart records the far distance and the authored
 * scale, and OnUpdate blends between that scale and maxScale; without a target the scale stays as
 * it is.
 */
#include "game/props/balloon.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "game/props/distance_blend.h"

namespace game {

void Balloon::OnStart() {
    if (nudge::SceneObject* o = target.Get()) maxDistance = (o->Position() - GetObject().Position()).Length();
    minScale = GetObject().LocalScale();
}

void Balloon::OnUpdate() {
    nudge::SceneObject* o = target.Get();
    if (!o) return;
    float d = (o->Position() - GetObject().Position()).Length();
    t = DistanceBlend(d, minDistance, maxDistance);
    // With distances 1 and 5, a target at 3 gives t = 0.5, the scale halfway between both.
    GetObject().SetLocalScale(maxScale + (minScale - maxScale) * t);
}

void Balloon::Describe(nudge::TypeBuilder<Balloon>& b) {
    b.Field("target", &Balloon::target);
    b.Field("minDistance", &Balloon::minDistance);
    b.Field("maxScale", &Balloon::maxScale);
    b.Field("maxDistance", &Balloon::maxDistance);
    b.Field("minScale", &Balloon::minScale);
    b.Field("t", &Balloon::t);
}

NUDGE_REGISTER_COMPONENT(Balloon)

} // namespace game
