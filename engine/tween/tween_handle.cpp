/*
 * Turns calls on a small copyable handle into reads and writes of the tween's stored slot. Each
 * call first finds the owning system by serial and then the slot by index and generation, so
 * nothing is cached between calls and a stale handle falls through to a default result. Setup and
 * simple play or pause calls write the slot's fields directly. Killing, completing and rewinding
 * go through the system, because they also run callbacks, apply values or change its bookkeeping.
 */
#include "engine/tween/tween_handle.h"

#include <utility>

#include "engine/tween/tween_slot.h"
#include "engine/tween/tween_system.h"

namespace nudge {

TweenSystem* TweenHandle::System() const { return TweenSystem::FromSerial(m_system); }

// Declares both locals in the calling method; the slot is null when the system is gone or the
// tween is dead, so it must be tested before use.
#define NUDGE_TWEEN_RESOLVE(sys, slot) \
    TweenSystem* sys = System();       \
    TweenSlot* slot = sys ? sys->Lookup(*this) : nullptr

bool TweenHandle::IsActive() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    return s != nullptr;
}

bool TweenHandle::IsPlaying() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    return s && s->playing;
}

bool TweenHandle::IsComplete() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    return s && s->finished;
}

float TweenHandle::Elapsed() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    return s ? s->elapsed : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (!s) return 0;
    // A finite tween stops with loopIndex at loops - 1, so the full count is returned instead. An
    // endless one finishes through Complete, which counts the current round as done: loopIndex 3
    // gives 4.
    return s->finished ? (s->loops < 0 ? s->loopIndex + 1 : s->loops) : s->loopIndex;
}

void TweenHandle::Kill(bool complete) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (!s) return;
    if (complete) sys->CompleteSlot(m_index);
    // With auto-kill on, completing has normally killed the slot already and this does nothing;
    // with it off, this is what ends the tween.
    sys->KillSlot(m_index, true);
}

void TweenHandle::Complete() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) sys->CompleteSlot(m_index);
}

TweenHandle TweenHandle::Play() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    // A finished tween stays stopped; it has to be rewound or restarted, which clears the flag.
    if (s && !s->finished) s->playing = true;
    return *this;
}

TweenHandle TweenHandle::Pause() const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->playing = false;
    return *this;
}

void TweenHandle::Restart(bool includeDelay) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) sys->RewindSlot(m_index, includeDelay, true);
}

void TweenHandle::Rewind(bool includeDelay) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) sys->RewindSlot(m_index, includeDelay, false);
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) {
        s->ease = ease;
        s->overshoot = overshoot;
        // A custom curve takes precedence over the ease when values are applied, so it must go for
        // the new ease to show.
        s->curve = nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(std::function<float(float)> curve) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->curve = std::move(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    // Negative and NaN delays both fail the comparison and become 0.
    if (s) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) {
        // Any negative count is stored as -1 and 0 becomes one round, so -5 is endless and 0 plays
        // once.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(TweenTarget target) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->target = target;
    return *this;
}

namespace {

// Stores an explicit start for CaptureStart, which reads it once when the tween first advances or
// completes; setting it after that does not move the start.
void SetStart(TweenSlot* s, const float* v, int dims) {
    if (!s) return;
    s->hasStartValue = true;
    for (int d = 0; d < dims && d < 4; ++d) s->startValue[d] = v[d];
}

} // namespace

TweenHandle TweenHandle::SetStartValue(float v) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    SetStart(s, &v, 1);
    return *this;
}

TweenHandle TweenHandle::SetStartValue(Vec2 v) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    float f[2] = {v.x, v.y};
    SetStart(s, f, 2);
    return *this;
}

TweenHandle TweenHandle::SetStartValue(Vec3 v) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    float f[3] = {v.x, v.y, v.z};
    SetStart(s, f, 3);
    return *this;
}

TweenHandle TweenHandle::SetStartValue(Color v) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    float f[4] = {v.r, v.g, v.b, v.a};
    SetStart(s, f, 4);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    NUDGE_TWEEN_RESOLVE(sys, s);
    if (s) s->onKill = std::move(fn);
    return *this;
}

#undef NUDGE_TWEEN_RESOLVE

} // namespace nudge
