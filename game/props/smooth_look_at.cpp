/*
 * Rotates an object in the xy plane toward the pointer or a target. OnStart snaps to the target's
 * angle, then OnUpdate closes a share of the remaining arc each frame; with no aim the rotation is
 * kept.
 */
#include "game/props/smooth_look_at.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {

namespace {
constexpr float kRad2Deg = 57.29577951308232f;

float AngleTo(const nudge::SceneObject& from, nudge::Vec2 aim) {
    nudge::Vec3 p = from.Position();
    return std::atan2(aim.y - p.y, aim.x - p.x) * kRad2Deg;
}
} // namespace

// The remainder is brought into [0, 360) and then folded: 350 to 10 gives -340, then 20; 10 to 350
// gives 340, then -20. Exactly 180 stays positive.
float SmoothLookAt::ShorterArc(float current, float desired) {
    float diff = std::fmod(desired - current, 360.0f);
    if (diff < 0.0f) diff += 360.0f;
    if (diff > 180.0f) diff -= 360.0f;
    return diff;
}

void SmoothLookAt::OnStart() {
    currentOffset = initialRotationOffset;
    if (nudge::SceneObject* t = target.Get()) currentOffset += AngleTo(GetObject(), t->Position().xy());
    GetObject().SetRotation(currentOffset);
}

void SmoothLookAt::OnUpdate() {
    nudge::Vec2 aim;
    if (shouldLookAtMouse) {
        aim = nudge::Input::PointerWorldPosition();
    } else if (nudge::SceneObject* t = target.Get()) {
        aim = t->Position().xy();
    } else {
        return;
    }
    float desired = AngleTo(GetObject(), aim) + initialRotationOffset;
    // The clamp prevents overshoot on long frames: speed 5 over 0.3 s would be 1.5 and becomes 1,
    // landing exactly on the aim.
    float step = std::clamp(rotationSpeed * nudge::Time::DeltaTime(), 0.0f, 1.0f);
    // currentOffset may leave the 0 to 360 range; ShorterArc works on the difference, so whole
    // turns do not matter.
    currentOffset += ShorterArc(currentOffset, desired) * step;
    GetObject().SetRotation(currentOffset);
}

void SmoothLookAt::Describe(nudge::TypeBuilder<SmoothLookAt>& t) {
    t.Field("shouldLookAtMouse", &SmoothLookAt::shouldLookAtMouse);
    t.Field("target", &SmoothLookAt::target);
    t.Field("rotationSpeed", &SmoothLookAt::rotationSpeed);
    t.Field("initialRotationOffset", &SmoothLookAt::initialRotationOffset);
    t.Field("currentOffset", &SmoothLookAt::currentOffset);
}

NUDGE_REGISTER_COMPONENT(SmoothLookAt)

} // namespace game
