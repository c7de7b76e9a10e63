#pragma once
// Tween: the static facade behaviours use for value animations and delayed calls. It works on the
// current engine's TweenSystem (adding one on first use).
//
//   fadeTween = Tween::TweenFloat([h] { return h ? h->Alpha() : 0.0f; }, [h](float a) { if (h) h->SetAlpha(a); }, 1.0f, 1.0f)
//                   .SetTarget(h).SetEase(Ease::InQuad).OnComplete([this] { ... });
//   Tween::DelayedCall(0.25f, [this] { Continue(); }, true).SetTarget(this);

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace nudge {

class SceneObject;
class TweenSystem;

class Tween {
public:
    /// The current engine's tween system, added on first use; nullptr when no engine exists.
    static TweenSystem* System();

    // --- generic values -------------------------------------------------------------------
    /// Animates the value behind get/set to end over duration seconds (start read when it starts).
    /// The callables run every frame: capture handles, not raw pointers, and give the tween a
    /// target (SetTarget or the overloads below) so it dies with the object it animates.
    static TweenHandle TweenFloat(std::function<float()> get, std::function<void(float)> set, float end,
                                  float duration);
    static TweenHandle TweenVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static TweenHandle TweenVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static TweenHandle TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                  float duration);
    /// The same with a target set (an object target kills the tween once the object is destroyed).
    static TweenHandle TweenFloat(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                                  float end, float duration);
    static TweenHandle TweenVec2(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                                 float duration);
    static TweenHandle TweenVec3(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                 float duration);
    static TweenHandle TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                                  Color end, float duration);
    /// Short forms of the above, chosen by the value type.
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
        return TweenFloat(std::move(get), std::move(set), end, duration);
    }
    static TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
        return TweenVec2(std::move(get), std::move(set), end, duration);
    }
    static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
        return TweenVec3(std::move(get), std::move(set), end, duration);
    }
    static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
        return TweenColor(std::move(get), std::move(set), end, duration);
    }

    // --- scene object transforms (target: the object) -------------------------------------
    /// World position to end over duration seconds.
    static TweenHandle Move(SceneObject& object, Vec3 end, float duration);
    /// World x (or y) alone; the other coordinates follow whatever else moves the object.
    static TweenHandle MoveX(SceneObject& object, float endX, float duration);
    static TweenHandle MoveY(SceneObject& object, float endY, float duration);
    static TweenHandle LocalMove(SceneObject& object, Vec3 end, float duration);
    /// World rotation about z to endDegrees (no wrapping: 0 to 360 turns once).
    static TweenHandle Rotate(SceneObject& object, float endDegrees, float duration);
    static TweenHandle LocalRotate(SceneObject& object, float endDegrees, float duration);
    /// Local scale to end.
    static TweenHandle Scale(SceneObject& object, Vec3 end, float duration);
    static TweenHandle Scale(SceneObject& object, float end, float duration);

    // --- delayed calls --------------------------------------------------------------------
    /// Runs fn once after seconds of game time (real time with ignoreTimeScale). The returned
    /// handle kills, completes or rewinds it like any tween.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

    // --- groups ---------------------------------------------------------------------------
    /// Kills every tween with the target; complete = true jumps them to their end first.
    static int Kill(TweenTarget target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(TweenTarget target);
    /// Sends every tween and delayed call back to its start (delays included) and pauses it.
    static int RewindAll(bool includeDelay = true);
    /// Resumes every paused tween.
    static int PlayAll();
    static int PauseAll();
    /// Number of live tweens in the current engine (0 without one).
    static int ActiveCount();

    /// Easing of tweens that set none (Easing::Default).
    static Ease DefaultEase() { return Easing::Default(); }
    static void SetDefaultEase(Ease ease) { Easing::SetDefault(ease); }
};

} // namespace nudge
