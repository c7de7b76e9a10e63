#pragma once
// Value animations and delayed calls of the screen flow (cover fades, camera moves, the tick,
// the screen delays), run once per frame after the behaviours' updates. Each runs on game time
// or, when asked, on real time (ignoring the global time scale).

#include <cstdint>
#include <functional>

namespace game::flow {

using TweenId = uint64_t;

/// Easing curves used by the flow. Default is the library default (out-quad).
enum class Ease { Default, Linear, InQuad, OutQuad };

/// Calls fn once after seconds; realTime ignores the global time scale.
TweenId DelayedCall(float seconds, std::function<void()> fn, bool realTime = true);
/// Animates a float from its value at the start (get, read after delay) to `to` over duration
/// seconds of game time; onComplete runs at the end (not when the animation is killed).
TweenId To(std::function<float()> get, std::function<void(float)> set, float to, float duration, Ease ease,
           std::function<void()> onComplete = {}, float delay = 0.0f);
/// As To, from an explicit start value (written at once when there is no delay).
TweenId FromTo(std::function<void(float)> set, float from, float to, float duration, Ease ease,
               std::function<void()> onComplete = {}, float delay = 0.0f);
/// Stops an animation or delayed call without completing it (0 or a finished id: nothing).
void Kill(TweenId id);
/// True while the animation or call is waiting or running.
bool IsActive(TweenId id);
/// Rewinds every running animation and delayed call to its start (values back to their start
/// values, delays not run) and leaves it paused: none of them runs or completes afterwards.
void RewindAll();
/// Number of animations and calls waiting or running.
size_t ActiveCount();
/// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

} // namespace game::flow
