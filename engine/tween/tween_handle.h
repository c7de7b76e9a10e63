#pragma once
// TweenHandle: a small value that refers to one running tween or delayed call. It reads as dead
// once the tween has ended or was killed; every call on a dead handle does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_target.h"

namespace nudge {

class TweenSystem;

class TweenHandle {
public:
    constexpr TweenHandle() = default;

    // --- state ----------------------------------------------------------------------------
    /// True while the tween exists: not killed, and not ended (a tween with auto-kill off stays
    /// active after its end until killed).
    bool IsActive() const;
    /// Active and not paused (a tween inside its delay counts as playing).
    bool IsPlaying() const;
    /// Active and past its last round (only seen with auto-kill off).
    bool IsComplete() const;
    /// Seconds played in the current round (0 during the delay).
    float Elapsed() const;
    /// Rounds finished so far.
    int CompletedLoops() const;

    // --- control (each safe on a dead handle and safe to repeat) -------------------------
    /// Stops the tween. complete = false: it stays where it is and its end callback never runs
    /// (OnKill still does); complete = true: it first jumps to the end and runs the end callback.
    void Kill(bool complete = false) const;
    /// Jumps to the end value, runs the end callback, then ends (unless auto-kill is off).
    void Complete() const;
    /// Resumes a paused tween.
    TweenHandle Play() const;
    TweenHandle Pause() const;
    /// Back to the start value and playing again; includeDelay waits the delay once more.
    void Restart(bool includeDelay = true) const;
    /// Back to the start value and paused (Play resumes from the start).
    void Rewind(bool includeDelay = true) const;

    // --- setup (chainable; set these in the frame the tween is made) -----------------------
    TweenHandle SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) const;
    /// A custom curve (progress in [0, 1] to eased progress), e.g. one authored in content.
    TweenHandle SetEase(std::function<float(float)> curve) const;
    /// Seconds to wait before the first round (game or real seconds, as the tween's clock).
    TweenHandle SetDelay(float seconds) const;
    /// Number of rounds (-1: endless) and how each new round starts.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value (read when the tween starts).
    TweenHandle SetRelative(bool relative = true) const;
    /// ignoreTimeScale = true: runs on real time, so it also plays while the game is paused.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    /// autoKill = false keeps the tween after its end (paused at the end) so it can be restarted.
    TweenHandle SetAutoKill(bool autoKill) const;
    /// Key for Tween::Kill(target); an object target also kills the tween when the object goes.
    TweenHandle SetTarget(TweenTarget target) const;
    /// Starts from this value instead of the current one.
    TweenHandle SetStartValue(float v) const;
    TweenHandle SetStartValue(Vec2 v) const;
    TweenHandle SetStartValue(Vec3 v) const;
    TweenHandle SetStartValue(Color v) const;
    /// Runs after every update that changed the value.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    /// Runs once when the last round ends or on Complete(); never when killed without completing.
    TweenHandle OnComplete(std::function<void()> fn) const;
    /// Runs once when the tween goes away by Kill or after its end (not when its target died).
    TweenHandle OnKill(std::function<void()> fn) const;

    bool operator==(const TweenHandle& o) const {
        return m_system == o.m_system && m_index == o.m_index && m_generation == o.m_generation;
    }
    bool operator!=(const TweenHandle& o) const { return !(*this == o); }

private:
    friend class TweenSystem;
    constexpr TweenHandle(uint32_t system, uint32_t index, uint32_t generation)
        : m_system(system), m_index(index), m_generation(generation) {}
    TweenSystem* System() const;

    uint32_t m_system = 0; // serial of the owning system, 0 = none
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

} // namespace nudge
