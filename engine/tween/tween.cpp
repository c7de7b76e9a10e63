/*
 * Forwards static calls to the TweenSystem of the current engine. Calls that create a tween go
 * through System, which adds the tween system if the engine has none. Group calls look the system
 * up without adding it and return 0 when there is none. The object shortcuts wrap a Handle in
 * getter and setter callables and pass them through the overloads with a target to the system's
 * To.
 */
#include "engine/tween/tween.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace nudge {

// Looks for an existing system before adding one, so later calls share it. A missing engine is
// logged here and reported as nullptr, which the creating calls turn into an empty TweenHandle.
TweenSystem* Tween::System() {
    if (!Engine::HasCurrent()) {
        Log::Error("Tween: no engine is running; the tween call is ignored");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    if (TweenSystem* s = engine.GetSystem<TweenSystem>()) return s;
    return engine.AddSystem(std::make_unique<TweenSystem>());
}

// The callables are moved on because copying a std::function can allocate. Without an engine they
// are simply dropped and neither is called.
TweenHandle Tween::TweenFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenSystem* s = System();
    return s ? s->To(std::move(get), std::move(set), end, duration) : TweenHandle{};
}

TweenHandle Tween::TweenVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    TweenSystem* s = System();
    return s ? s->To(std::move(get), std::move(set), end, duration) : TweenHandle{};
}

TweenHandle Tween::TweenVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    TweenSystem* s = System();
    return s ? s->To(std::move(get), std::move(set), end, duration) : TweenHandle{};
}

TweenHandle Tween::TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    TweenSystem* s = System();
    return s ? s->To(std::move(get), std::move(set), end, duration) : TweenHandle{};
}

// Creates the tween first and tags it through the returned handle. SetTarget is therefore also
// called on the empty handle that comes back when no engine runs.
TweenHandle Tween::TweenFloat(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
                              float duration) {
    return TweenFloat(std::move(get), std::move(set), end, duration).SetTarget(target);
}

TweenHandle Tween::TweenVec2(TweenTarget target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                             float duration) {
    return TweenVec2(std::move(get), std::move(set), end, duration).SetTarget(target);
}

TweenHandle Tween::TweenVec3(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                             float duration) {
    return TweenVec3(std::move(get), std::move(set), end, duration).SetTarget(target);
}

TweenHandle Tween::TweenColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                              float duration) {
    return TweenColor(std::move(get), std::move(set), end, duration).SetTarget(target);
}

// The callables run on later frames, when the object may be gone, so they hold a Handle instead of
// the reference. For a lost object the getter yields zero and the setter does nothing. The same
// Handle serves as the tween's target.
TweenHandle Tween::Move(SceneObject& object, Vec3 end, float duration) {
    Handle<SceneObject> h(&object);
    return TweenVec3(
        h, [h] { return h ? h->Position() : Vec3{}; },
        [h](Vec3 v) {
            if (h) h->SetPosition(v);
        },
        end, duration);
}

// Each write reads the whole position again and replaces x alone. MoveX and MoveY can therefore
// run on one object together: writing x = 2 while y has reached 3 gives (2, 3) and keeps z.
TweenHandle Tween::MoveX(SceneObject& object, float endX, float duration) {
    Handle<SceneObject> h(&object);
    return TweenFloat(
        h, [h] { return h ? h->Position().x : 0.0f; },
        [h](float x) {
            if (!h) return;
            Vec3 p = h->Position();
            p.x = x;
            h->SetPosition(p);
        },
        endX, duration);
}

TweenHandle Tween::MoveY(SceneObject& object, float endY, float duration) {
    Handle<SceneObject> h(&object);
    return TweenFloat(
        h, [h] { return h ? h->Position().y : 0.0f; },
        [h](float y) {
            if (!h) return;
            // Read at the time of the write: a position captured when the tween was made would
            // undo any x written since.
            Vec3 p = h->Position();
            p.y = y;
            h->SetPosition(p);
        },
        endY, duration);
}

TweenHandle Tween::LocalMove(SceneObject& object, Vec3 end, float duration) {
    Handle<SceneObject> h(&object);
    return TweenVec3(
        h, [h] { return h ? h->LocalPosition() : Vec3{}; },
        [h](Vec3 v) {
            if (h) h->SetLocalPosition(v);
        },
        end, duration);
}

// Tweens the angle as a plain number, so it doesn't look for the shorter way round: from a reading
// of 350 to an end of 10 it turns back through 340 degrees.
TweenHandle Tween::Rotate(SceneObject& object, float endDegrees, float duration) {
    Handle<SceneObject> h(&object);
    return TweenFloat(
        h, [h] { return h ? h->Rotation() : 0.0f; },
        [h](float d) {
            if (h) h->SetRotation(d);
        },
        endDegrees, duration);
}

TweenHandle Tween::LocalRotate(SceneObject& object, float endDegrees, float duration) {
    Handle<SceneObject> h(&object);
    return TweenFloat(
        h, [h] { return h ? h->LocalRotation() : 0.0f; },
        [h](float d) {
            if (h) h->SetLocalRotation(d);
        },
        endDegrees, duration);
}

TweenHandle Tween::Scale(SceneObject& object, Vec3 end, float duration) {
    Handle<SceneObject> h(&object);
    return TweenVec3(
        h,
        [h] {
            // A lost object reads as scale 1, the neutral value, where the position getters fall
            // back to 0.
            return h ? h->LocalScale() : Vec3{1.0f, 1.0f, 1.0f};
        },
        [h](Vec3 v) {
            if (h) h->SetLocalScale(v);
        },
        end, duration);
}

// Applies to z as well: an end of 2 becomes (2, 2, 2).
TweenHandle Tween::Scale(SceneObject& object, float end, float duration) {
    return Scale(object, Vec3{end, end, end}, duration);
}

// Goes through System, so a delayed call can be what first adds the tween system. Without an
// engine fn is discarded and never runs.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    TweenSystem* s = System();
    return s ? s->DelayedCall(seconds, std::move(fn), ignoreTimeScale) : TweenHandle{};
}

// Asks for the system directly instead of through System: with no system there is nothing to kill,
// so none is added and no error is logged. Calling this after the engine is gone just returns 0.
int Tween::Kill(TweenTarget target, bool complete) {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->Kill(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->KillAll(complete) : 0;
}

int Tween::Complete(TweenTarget target) {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->Complete(target) : 0;
}

// Acts on the whole system regardless of target; like the other group calls it returns the
// system's own result, or 0 without one.
int Tween::RewindAll(bool includeDelay) {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->RewindAll(includeDelay) : 0;
}

int Tween::PlayAll() {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->PlayAll() : 0;
}

int Tween::PauseAll() {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->PauseAll() : 0;
}

// A query leaves the engine as it was: it doesn't add a system merely to find it empty.
int Tween::ActiveCount() {
    if (!Engine::HasCurrent()) return 0;
    TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
    return s ? s->ActiveCount() : 0;
}

} // namespace nudge
