/*
 * Fires a callback while the object's local angle lies in a range and the pointer is held, with a
 * cooldown between fires.
 */
#include "game/goals/rotation_checker.h"

#include "engine/content/type_registry.h"
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {

float RotationChecker::LocalAngle() const {
    // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
    float a = std::fmod(GetObject().LocalRotation(), 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

void RotationChecker::OnUpdate() {
    currentTime += nudge::Time::DeltaTime();
    if (currentTime < coolDownTime) return;
    float z = LocalAngle();
    // The lower bound must be below the upper: a range through zero, such as 350 to 10, matches no
    // angle.
    if (z > targetRangeZ.x && z < targetRangeZ.y && nudge::Input::GetPointer()) {
        onReachTargetRotation.Invoke();
        currentTime = 0.0f;
    }
}

void RotationChecker::Describe(nudge::TypeBuilder<RotationChecker>& t) {
    t.Field("targetRangeZ", &RotationChecker::targetRangeZ);
    t.Field("coolDownTime", &RotationChecker::coolDownTime);
    t.Field("onReachTargetRotation", &RotationChecker::onReachTargetRotation);
    t.Field("currentTime", &RotationChecker::currentTime);
}

NUDGE_REGISTER_COMPONENT(RotationChecker)

} // namespace game
