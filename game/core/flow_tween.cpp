/*
 * Runs delayed calls and float animations as entries of one engine system, created when the first
 * one is queued. DelayedCall, To and FromTo add an entry and return its id; the per-frame pass
 * counts down its delay, settles its start value, writes eased values and then runs its
 * completion. Kill, RewindAll and scene unloading only mark entries dead, and the erase at the end
 * of a pass removes them, so a callback can kill entries while the pass is still walking the list.
 */
#include "game/core/flow_tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game::flow {

namespace {

struct Entry {
    TweenId id = 0;
    bool realTime = false;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    double duration = 0.0;
    bool started = false;
    bool hasFrom = false;
    float from = 0.0f;
    float to = 0.0f;
    Ease ease = Ease::Default;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    bool dead = false;
};

class FlowTweenSystem : public nudge::EngineSystem {
public:
    // Held by pointer so that an Entry* stays valid when a callback adds an entry and the vector
    // reallocates in the middle of a pass.
    std::vector<std::unique_ptr<Entry>> entries;
    // Starts at 1 because Find treats id 0 as no tween.
    TweenId nextId = 1;

    Entry& Add(std::unique_ptr<Entry> e) {
        e->id = nextId++;
        entries.push_back(std::move(e));
        return *entries.back();
    }

    void OnUpdate() override {
        // Entries added by callbacks in this pass wait for the next frame.
        const size_t count = entries.size();
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            Entry* e = entries[i].get();
            // An earlier callback in this same pass may have killed it.
            if (e->dead) continue;
            double dt = e->realTime ? nudge::Time::UnscaledDeltaTime() : nudge::Time::DeltaTime();
            // The part of the frame left over after the delay goes to the animation: with 0.1 s
            // left and a 0.25 s frame, delayLeft becomes -0.15 and dt becomes 0.15. The small
            // tolerance keeps a rounding remainder from costing another frame.
            if (e->delayLeft > 0.0) {
                e->delayLeft -= dt;
                if (e->delayLeft > 1e-9) continue;
                dt = -e->delayLeft;
                e->delayLeft = 0.0;
            }
            // The start value is read only once the delay has passed, so To begins from whatever
            // the value is by then. RewindAll also relies on started to know that from is valid.
            if (!e->started) {
                e->started = true;
                if (!e->hasFrom && e->get) e->from = e->get();
                e->hasFrom = true;
            }
            e->elapsed += dt;
            const bool done = e->elapsed + 1e-9 >= e->duration;
            if (e->set) {
                // The last step uses exactly 1, so a long frame cannot overshoot the end value.
                // Going from 0 to 10 over 0.5 s with OutQuad, an elapsed 0.25 gives t 0.5, eased
                // 0.75, and writes 7.5. A zero duration goes straight to the end.
                const float t = done || e->duration <= 0.0 ? 1.0f : float(e->elapsed / e->duration);
                e->set(e->from + (e->to - e->from) * Evaluate(e->ease, t));
            }
            if (done) {
                // Marked before the completion runs, so inside it IsActive is already false for
                // this id and RewindAll passes over the entry.
                e->dead = true;
                if (auto fn = std::move(e->onComplete)) fn();
            }
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->dead; }),
                      entries.end());
    }

    // Drops entries where they stand; unlike RewindAll it writes no start values back.
    void OnSceneUnloading() override {
        for (auto& e : entries) e->dead = true;
    }
};

// Creates the system on first use and needs a current engine. The query and kill functions look it
// up without creating it.
FlowTweenSystem& System() {
    nudge::Engine& engine = nudge::Engine::Current();
    if (auto* s = engine.GetSystem<FlowTweenSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<FlowTweenSystem>());
}

// Returns null for a dead entry even while it still sits in the list waiting to be erased.
Entry* Find(TweenId id) {
    if (id == 0 || !nudge::Engine::HasCurrent()) return nullptr;
    auto* s = nudge::Engine::Current().GetSystem<FlowTweenSystem>();
    if (!s) return nullptr;
    for (auto& e : s->entries)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

} // namespace

// Progress outside 0 to 1 is clamped. At t 0.5, InQuad gives 0.25 and OutQuad 0.75; every curve
// ends at 1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::Default:
    case Ease::OutQuad: return t * (2.0f - t);
    }
    return t;
}

// An entry with zero duration and no setter, so it completes in the same update in which its delay
// runs out. Even with 0 seconds, fn runs from an update and not inside this call.
TweenId DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    auto e = std::make_unique<Entry>();
    e->realTime = realTime;
    e->delayLeft = std::max(0.0f, seconds);
    e->onComplete = std::move(fn);
    e->hasFrom = true;
    return System().Add(std::move(e)).id;
}

TweenId To(std::function<float()> get, std::function<void(float)> set, float to, float duration, Ease ease,
           std::function<void()> onComplete, float delay) {
    auto e = std::make_unique<Entry>();
    e->delayLeft = std::max(0.0f, delay);
    e->duration = std::max(0.0f, duration);
    e->to = to;
    e->ease = ease;
    e->get = std::move(get);
    e->set = std::move(set);
    e->onComplete = std::move(onComplete);
    return System().Add(std::move(e)).id;
}

TweenId FromTo(std::function<void(float)> set, float from, float to, float duration, Ease ease,
               std::function<void()> onComplete, float delay) {
    auto e = std::make_unique<Entry>();
    e->delayLeft = std::max(0.0f, delay);
    e->duration = std::max(0.0f, duration);
    e->hasFrom = true;
    e->from = from;
    e->to = to;
    e->ease = ease;
    e->set = std::move(set);
    e->onComplete = std::move(onComplete);
    // A from-value with no delay shows at once, not one frame later.
    if (delay <= 0.0f && e->set) e->set(from);
    return System().Add(std::move(e)).id;
}

void Kill(TweenId id) {
    if (Entry* e = Find(id)) {
        e->dead = true;
        // Needed when a setter kills its own tween on the last step: the pass would otherwise go
        // on to run the completion.
        e->onComplete = nullptr;
    }
}

bool IsActive(TweenId id) { return Find(id) != nullptr; }

void RewindAll() {
    if (!nudge::Engine::HasCurrent()) return;
    auto* s = nudge::Engine::Current().GetSystem<FlowTweenSystem>();
    if (!s) return;
    for (auto& e : s->entries) {
        if (e->dead) continue;
        // A To entry still in its delay has not read its start value, so from would be a
        // meaningless 0; only started entries are written back.
        if (e->started && e->set) e->set(e->from);
        // Paused at its start for good: nothing replays it, so it is dropped.
        e->dead = true;
        e->onComplete = nullptr;
    }
}

size_t ActiveCount() {
    if (!nudge::Engine::HasCurrent()) return 0;
    auto* s = nudge::Engine::Current().GetSystem<FlowTweenSystem>();
    if (!s) return 0;
    size_t n = 0;
    for (auto& e : s->entries) n += e->dead ? 0 : 1;
    return n;
}

} // namespace game::flow
