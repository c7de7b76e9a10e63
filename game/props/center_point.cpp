/*
 * Averages the positions of the live objects in points each frame and stores the result in center.
 * An empty list logs a warning every frame and leaves center unchanged.
 */
#include "game/props/center_point.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {

nudge::Vec3 CenterPoint::CalculateCenterPoint() const {
    nudge::Vec3 sum;
    int n = 0;
    for (const auto& h : points)
        if (nudge::SceneObject* o = h.Get()) {
            sum = sum + o->Position();
            ++n;
        }
    // Only live objects are counted; if all handles are dead, the origin is returned instead of
    // dividing by zero.
    return n ? sum * (1.0f / float(n)) : nudge::Vec3{};
}

void CenterPoint::OnUpdate() {
    if (points.empty()) {
        nudge::Log::Warning("No target transforms assigned!");
        return;
    }
    center = CalculateCenterPoint();
}

void CenterPoint::Describe(nudge::TypeBuilder<CenterPoint>& t) {
    t.Field("points", &CenterPoint::points);
    t.Field("center", &CenterPoint::center);
    t.Operation("CalculateCenterPoint", &CenterPoint::CalculateCenterPoint);
}

NUDGE_REGISTER_COMPONENT(CenterPoint)

} // namespace game
