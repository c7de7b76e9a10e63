#pragma once
// Internal to engine/tween: the stored state of one tween. Values of every kind are kept as up to
// four floats (float, Vec2, Vec3, Color); a delayed call has none.

#include <cstdint>
#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_target.h"

namespace nudge {

struct TweenSlot {
    // Read every frame.
    uint32_t generation = 1; // bumped when the slot is killed; handles with an older one read dead
    bool alive = false;
    bool playing = false;
    bool startCaptured = false;
    bool finished = false; // past the last round, kept because autoKill is off
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool hasStartValue = false;
    uint8_t dims = 0; // 0: delayed call, 1 float, 2 Vec2, 3 Vec3, 4 Color
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int32_t loops = 1;     // -1 endless
    int32_t loopIndex = 0; // round being played (rounds finished so far)
    uint32_t rewinds = 0;  // bumped by every rewind or restart, so an update can see one from a callback
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float elapsed = 0.0f; // seconds into the current round
    float overshoot = Easing::kDefaultOvershoot;
    float start[4] = {};
    float change[4] = {};
    TweenTarget target;
    std::function<void(const float*)> set;
    std::function<void()> onUpdate;

    // Read at start-up, at the end or never.
    float end[4] = {};        // as given (an offset when relative)
    float startValue[4] = {}; // explicit start, when hasStartValue
    std::function<void(float*)> get;
    std::function<float(float)> curve;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

} // namespace nudge
