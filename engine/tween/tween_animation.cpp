/*
 * Turns a component's settings into one tween and keeps its handle in m_tween. OnCreate builds the
 * tween, paused unless autoPlay is set; Play and Restart build it anew when the handle is no
 * longer active, and OnDestroy kills it. The tween takes its values, timing and easing from the
 * fields when Build runs, so later changes to those wait for the next build. The static calls by
 * id run an instance method on matching components, and Describe exposes fields and operations by
 * name.
 */
#include "engine/tween/tween_animation.h"

#include <utility>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_color_hooks.h"

namespace nudge {

void TweenAnimation::OnCreate() {
    // Play may already have built the tween before the object was first activated.
    if (!m_tween.IsActive()) Build(autoPlay);
}

// Resumes a paused endless tween (loops below 0) on enabling; one with a finite loop count stays
// paused. The IsActive test means that enabling never revives a killed tween or builds a new one.
void TweenAnimation::OnEnable() {
    if (autoPlay && loops < 0 && m_tween.IsActive() && !m_tween.IsPlaying()) m_tween.Play();
}

// The tween is run by the tween system, so it could outlast this component if its target lives on.
void TweenAnimation::OnDestroy() { m_tween.Kill(); }

// Kills the old tween first so that two don't write the same property at once. The cases only
// create the tween; delay, easing, loops and the completion callback are applied to it in one
// place after the switch.
void TweenAnimation::Build(bool play) {
    m_tween.Kill();
    // Emptied before the switch because the colour cases can return early. The handle is then
    // inactive, and the next Play or Restart tries to build again.
    m_tween = TweenHandle{};
    SceneObject& o = GetObject();
    TweenHandle h;
    switch (animationType) {
        case TweenAnimationType::Move: h = Tween::Move(o, endValue, duration); break;
        case TweenAnimationType::LocalMove: h = Tween::LocalMove(o, endValue, duration); break;
        // Only z of endValue counts for the rotation types, as an angle in degrees.
        case TweenAnimationType::Rotate: h = Tween::Rotate(o, endValue.z, duration); break;
        case TweenAnimationType::LocalRotate: h = Tween::LocalRotate(o, endValue.z, duration); break;
        case TweenAnimationType::Scale: h = Tween::Scale(o, endValue, duration); break;
        case TweenAnimationType::Color:
        case TweenAnimationType::Fade: {
            ColorAccess access;
            if (!TweenColorHooks::Find(o, access) || !access.get || !access.set) {
                Log::Warning("TweenAnimation \"" + id + "\" on object '" + o.Name() +
                             "': the object has no colour to animate; the animation is skipped");
                return;
            }
            // Ties the tween to the owner reported with the colour access and falls back to the
            // object when none is given.
            TweenTarget target = access.owner.IsNone() ? TweenTarget(o) : TweenTarget(access.owner);
            if (animationType == TweenAnimationType::Color) {
                h = Tween::TweenColor(target, std::move(access.get), std::move(access.set), endColor, duration);
            } else {
                // Copied, not moved, because both lambdas below need the getter.
                auto get = access.get;
                auto set = access.set;
                h = Tween::TweenFloat(
                    target, [get] { return get().a; },
                    [get, set](float alpha) {
                        // Reads the current colour on every write and changes alpha alone, so red,
                        // green and blue set by others in the meantime survive: (1, 0, 0, 1) at
                        // alpha 0.5 becomes (1, 0, 0, 0.5).
                        Color c = get();
                        c.a = alpha;
                        set(c);
                    },
                    endFloat, duration);
            }
            break;
        }
    }
    // Completion may come after this component is destroyed. The callback therefore captures a
    // Handle instead of this, and skips the event when Get returns null.
    Handle<TweenAnimation> self(this);
    h.SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(relative)
        .SetAutoKill(autoKill)
        .SetUpdate(ignoreTimeScale)
        .OnComplete([self] {
            TweenAnimation* a = self.Get();
            if (a) a->onComplete.Invoke();
        });
    // Paused before the handle is stored, so a tween built without autoPlay waits for Play.
    if (!play) h.Pause();
    m_tween = h;
}

// Continues an unfinished tween where it stands. A completed one that is still active, as with
// autoKill off, is replaced by a new tween built from the present field values.
void TweenAnimation::Play() {
    if (m_tween.IsActive() && !m_tween.IsComplete())
        m_tween.Play();
    else
        Build(true);
}

// Unlike Play, reuses a tween that has completed as long as it is still active, so changed fields
// have no effect on it.
void TweenAnimation::Restart() {
    if (m_tween.IsActive())
        m_tween.Restart(true);
    else
        Build(true);
}

// Rewind, Pause and Complete act on the current handle only and never build a tween.
void TweenAnimation::Rewind() { m_tween.Rewind(true); }

void TweenAnimation::Pause() { m_tween.Pause(); }

void TweenAnimation::Complete() { m_tween.Complete(); }

// Leaves the component usable: the emptied handle makes a later Play or Restart build a new tween.
void TweenAnimation::Kill() {
    m_tween.Kill();
    m_tween = TweenHandle{};
}

// Shared by the static calls below: selects the components, then runs fn on each that still
// exists. A null id selects every one, which is how KillAll uses it.
template <typename Fn>
int TweenAnimation::ForEach(SceneObject& object, const std::string* id, bool includeChildren, Fn fn) {
    std::vector<TweenAnimation*> found =
        includeChildren ? object.GetComponentsInChildren<TweenAnimation>(true) : object.GetComponents<TweenAnimation>();
    // Collect handles first: playing one animation may create or destroy others.
    std::vector<Handle<TweenAnimation>> matching;
    for (TweenAnimation* a : found)
        if (!id || a->id == *id) matching.emplace_back(a);
    int count = 0;
    // Each handle is resolved just before its call. If three match and playing the first destroys
    // the third, fn runs twice and the result is 2.
    for (const auto& h : matching) {
        if (TweenAnimation* a = h.Get()) {
            fn(*a);
            ++count;
        }
    }
    return count;
}

// Counts the components called, not the tweens started: one whose Build gave up for lack of a
// colour is included.
int TweenAnimation::PlayById(SceneObject& object, const std::string& id, bool includeChildren) {
    return ForEach(object, &id, includeChildren, [](TweenAnimation& a) { a.Play(); });
}

int TweenAnimation::RestartById(SceneObject& object, const std::string& id, bool includeChildren) {
    return ForEach(object, &id, includeChildren, [](TweenAnimation& a) { a.Restart(); });
}

int TweenAnimation::RewindById(SceneObject& object, const std::string& id, bool includeChildren) {
    return ForEach(object, &id, includeChildren, [](TweenAnimation& a) { a.Rewind(); });
}

int TweenAnimation::PauseById(SceneObject& object, const std::string& id, bool includeChildren) {
    return ForEach(object, &id, includeChildren, [](TweenAnimation& a) { a.Pause(); });
}

int TweenAnimation::KillById(SceneObject& object, const std::string& id, bool includeChildren) {
    return ForEach(object, &id, includeChildren, [](TweenAnimation& a) { a.Kill(); });
}

int TweenAnimation::KillAll(SceneObject& object, bool includeChildren) {
    return ForEach(object, nullptr, includeChildren, [](TweenAnimation& a) { a.Kill(); });
}

// The strings are separate from the member names, so renaming a member leaves them as they are. A
// new field or operation needs its own line here to be reachable by name.
void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("id", &TweenAnimation::id);
    t.Field("animationType", &TweenAnimation::animationType);
    t.Field("endValue", &TweenAnimation::endValue);
    t.Field("endFloat", &TweenAnimation::endFloat);
    t.Field("endColor", &TweenAnimation::endColor);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("delay", &TweenAnimation::delay);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("loops", &TweenAnimation::loops);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("relative", &TweenAnimation::relative);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Field("autoKill", &TweenAnimation::autoKill);
    t.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    t.Field("onComplete", &TweenAnimation::onComplete);
    t.Operation("Play", &TweenAnimation::Play);
    t.Operation("Restart", &TweenAnimation::Restart);
    t.Operation("Rewind", &TweenAnimation::Rewind);
    t.Operation("Pause", &TweenAnimation::Pause);
    t.Operation("Complete", &TweenAnimation::Complete);
    t.Operation("Kill", &TweenAnimation::Kill);
    // By id, on the animation's own object (every matching animation there plays).
    t.OperationFn<std::string>("PlayById", [](TweenAnimation& a, const ArgValue& v) { PlayById(a.GetObject(), v.s); });
    // The component receiving the call only supplies the object; it restarts itself only if its
    // own id equals v.s. The returned count is dropped.
    t.OperationFn<std::string>("RestartById",
                               [](TweenAnimation& a, const ArgValue& v) { RestartById(a.GetObject(), v.s); });
    t.OperationFn<std::string>("RewindById",
                               [](TweenAnimation& a, const ArgValue& v) { RewindById(a.GetObject(), v.s); });
    t.OperationFn<std::string>("KillById", [](TweenAnimation& a, const ArgValue& v) { KillById(a.GetObject(), v.s); });
}

NUDGE_REGISTER_COMPONENT(TweenAnimation)

} // namespace nudge
