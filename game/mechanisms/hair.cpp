/*
 * Keeps a strand's line on its physics bodies: CacheComponents stores the bodies and the line, and
 * ResetPositions, run at every fixed update, copies each body's position to the line point of the
 * same index.
 */
#include "game/mechanisms/hair.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"

namespace game {

void Hair::CacheComponents() {
    rbs.clear();
    for (nudge::RigidBody2D* rb : GetObject().GetComponentsInChildren<nudge::RigidBody2D>(true)) rbs.emplace_back(rb);
    line = GetObject().GetComponent<nudge::LineRenderer>();
}

void Hair::ResetPositions() {
    nudge::LineRenderer* l = line.Get();
    if (!l) return;
    const nudge::SceneObject& self = GetObject();
    for (size_t i = 0; i < rbs.size(); ++i) {
        const nudge::RigidBody2D* rb = rbs[i].Get();
        // A missing body still uses up its index, so later points stay matched to their own
        // bodies.
        if (!rb) continue;
        nudge::Vec2 at = rb->Position();
        nudge::Vec3 p{at.x, at.y, 0.0f};
        // Body positions are in world space; a line in local space needs them converted.
        l->SetPosition(int(i), l->useWorldSpace ? p : self.InverseTransformPoint(p));
    }
}

void Hair::Describe(nudge::TypeBuilder<Hair>& t) {
    t.Field("offsetY", &Hair::offsetY);
    t.Field("rbs", &Hair::rbs);
    t.Field("line", &Hair::line);
    t.Operation("CacheComponents", &Hair::CacheComponents);
    t.Operation("ResetPositions", &Hair::ResetPositions);
}

NUDGE_REGISTER_COMPONENT(Hair)

} // namespace game
