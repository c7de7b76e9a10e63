/*
 * Owns the tweens, moves them forward each frame and recycles their storage. A new tween takes a
 * slot, joins the active list and is first advanced by a later update, which waits out the delay,
 * captures the start value, applies the eased value and finishes after the last round. User
 * callbacks can kill, rewind or create tweens at almost any step, so the code compares generations
 * after running them and loops over a count taken beforehand. Killing just marks a slot dead; its
 * callables are released and its index reused once no update is running.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/tween/tween_slot.h"

namespace nudge {

namespace {

// Slots live in fixed blocks of 256, so adding a block leaves existing slots where they are and
// references held across callbacks stay valid. Index 600 is block 2 (600 >> 8), slot 88 (600 &
// 255).
constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunkMask = kChunkSize - 1;

struct LiveSystem {
    uint32_t serial;
    TweenSystem* system;
};

std::vector<LiveSystem>& LiveSystems() {
    static std::vector<LiveSystem> systems;
    return systems;
}

// Starts at 1 because serial 0 marks a handle without a system.
uint32_t g_nextSerial = 1;

// Runs a callback of the slot from a local so that it may replace or clear itself (or kill its
// tween) safely; it is put back when the tween is still the same and nothing replaced it.
void RunCallback(TweenSlot& s, std::function<void()> TweenSlot::*member, uint32_t generation) {
    std::function<void()> fn;
    fn.swap(s.*member);
    fn();
    if (s.alive && s.generation == generation && !(s.*member)) fn.swap(s.*member);
}

void Store(float v, float* out) { out[0] = v; }
void Store(Vec2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}
void Store(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
void Store(Color v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
}

template <typename T>
T Load(const float* in);
template <>
float Load<float>(const float* in) {
    return in[0];
}
template <>
Vec2 Load<Vec2>(const float* in) {
    return {in[0], in[1]};
}
template <>
Vec3 Load<Vec3>(const float* in) {
    return {in[0], in[1], in[2]};
}
template <>
Color Load<Color>(const float* in) {
    return {in[0], in[1], in[2], in[3]};
}

template <typename T>
std::function<void(float*)> WrapGet(std::function<T()> get) {
    // An empty getter leaves the output untouched, so the captured start stays at the slot's
    // initial zeros.
    return [g = std::move(get)](float* out) {
        if (g) Store(g(), out);
    };
}
template <typename T>
std::function<void(const float*)> WrapSet(std::function<void(T)> set) {
    return [f = std::move(set)](const float* v) {
        if (f) f(Load<T>(v));
    };
}

} // namespace

// Handles carry the serial rather than a pointer, so one that outlives its system finds no entry
// in the list instead of following a dangling address.
TweenSystem::TweenSystem() : m_serial(g_nextSerial++) { LiveSystems().push_back({m_serial, this}); }

TweenSystem::~TweenSystem() {
    // Handles read dead from here on, even from destructors of captured callables.
    auto& live = LiveSystems();
    live.erase(std::remove_if(live.begin(), live.end(), [this](const LiveSystem& l) { return l.system == this; }),
               live.end());
    m_chunks.clear();
}

TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (const auto& l : LiveSystems())
        if (l.serial == serial) return l.system;
    return nullptr;
}

TweenSlot& TweenSystem::SlotAt(uint32_t index) const { return m_chunks[index >> kChunkBits][index & kChunkMask]; }

TweenSlot* TweenSystem::Lookup(const TweenHandle& h) const {
    if (h.m_system != m_serial || h.m_index >= m_slotCount) return nullptr;
    TweenSlot& s = SlotAt(h.m_index);
    // The generation check rejects handles to a slot's earlier occupants: the index may match, but
    // the number was bumped when they were killed.
    return s.alive && s.generation == h.m_generation ? &s : nullptr;
}

TweenHandle TweenSystem::HandleOf(uint32_t index) const {
    return TweenHandle(m_serial, index, SlotAt(index).generation);
}

TweenHandle TweenSystem::Allocate(int dims) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        // The count is a multiple of 256 exactly when the existing blocks are full (0, 256, 512),
        // so a new block is added then.
        if ((m_slotCount & kChunkMask) == 0) m_chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
        index = m_slotCount++;
    }
    TweenSlot& s = SlotAt(index);
    // The generation must survive the reset; starting again at 1 could make an old handle match
    // the new tween.
    uint32_t generation = s.generation;
    s = TweenSlot{};
    s.generation = generation;
    s.alive = true;
    s.playing = true;
    s.dims = uint8_t(dims);
    s.ease = Easing::Default();
    m_active.push_back(index);
    ++m_liveCount;
    return HandleOf(index);
}

TweenHandle TweenSystem::MakeValueTween(int dims, std::function<void(float*)> get,
                                        std::function<void(const float*)> set, const float* end, float duration) {
    TweenHandle h = Allocate(dims);
    TweenSlot& s = SlotAt(h.m_index);
    s.get = std::move(get);
    s.set = std::move(set);
    for (int d = 0; d < dims; ++d) s.end[d] = end[d];
    // Negative and NaN durations become 0, which the advance step treats as an instant jump to the
    // end.
    s.duration = duration > 0.0f ? duration : 0.0f;
    return h;
}

TweenHandle TweenSystem::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    float e[4];
    Store(end, e);
    return MakeValueTween(1, WrapGet(std::move(get)), WrapSet(std::move(set)), e, duration);
}

TweenHandle TweenSystem::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    float e[4];
    Store(end, e);
    return MakeValueTween(2, WrapGet(std::move(get)), WrapSet(std::move(set)), e, duration);
}

TweenHandle TweenSystem::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    float e[4];
    Store(end, e);
    return MakeValueTween(3, WrapGet(std::move(get)), WrapSet(std::move(set)), e, duration);
}

TweenHandle TweenSystem::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    float e[4];
    Store(end, e);
    return MakeValueTween(4, WrapGet(std::move(get)), WrapSet(std::move(set)), e, duration);
}

// A delayed call is a tween with no value: its duration is the wait and the function is its end
// callback, so pausing, killing and looping work as for other tweens.
TweenHandle TweenSystem::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    TweenHandle h = Allocate(0);
    TweenSlot& s = SlotAt(h.m_index);
    s.duration = seconds > 0.0f ? seconds : 0.0f;
    s.ease = Ease::Linear;
    s.ignoreTimeScale = ignoreTimeScale;
    s.onComplete = std::move(fn);
    return h;
}

// --- per-tween steps ------------------------------------------------------------------------

void TweenSystem::CaptureStart(TweenSlot& s) {
    // Stays set through rewinds and restarts, so a replay uses the same start value instead of
    // reading the object again.
    s.startCaptured = true;
    if (s.dims == 0) return;
    if (s.hasStartValue) {
        for (int d = 0; d < s.dims; ++d) s.start[d] = s.startValue[d];
    } else if (s.get) {
        s.get(s.start);
    }
    for (int d = 0; d < s.dims; ++d) {
        // With start 10 and end 5, a relative tween ends at 15 (change 5) and an absolute one ends
        // at 5 (change -5).
        float end = s.relative ? s.start[d] + s.end[d] : s.end[d];
        s.change[d] = end - s.start[d];
    }
}

void TweenSystem::Apply(TweenSlot& s) {
    if (s.dims == 0 || !s.set) return;
    // Zero duration counts as fully played, which also avoids dividing by zero.
    float t = s.duration > 0.0f ? s.elapsed / s.duration : 1.0f;
    if (t > 1.0f) t = 1.0f;
    // Odd rounds run backwards: a quarter into round 1, t is 0.75. The flip comes before easing,
    // so the way back retraces the same curve.
    if (s.loopType == LoopType::Yoyo && (s.loopIndex & 1)) t = 1.0f - t;
    float e = s.curve ? s.curve(t) : Easing::Evaluate(s.ease, t, s.overshoot);
    // Each finished round adds one whole change. From 0 with change 10, halfway through round 2
    // with a linear ease, e is 2.5 and the value 25.
    if (s.loopType == LoopType::Incremental) e += float(s.loopIndex);
    float v[4];
    for (int d = 0; d < s.dims; ++d) v[d] = s.start[d] + s.change[d] * e;
    s.set(v);
}

void TweenSystem::Advance(uint32_t index, float dt) {
    TweenSlot& s = SlotAt(index);
    // Remembered so that later checks can tell whether a callback killed this tween.
    const uint32_t generation = s.generation;
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // Time beyond the delay goes into the first round: delay 0.5, waited 0.48, step 0.05
        // leaves 0.03 to play.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!s.startCaptured) {
        CaptureStart(s);
        // The getter is user code and may have killed the tween.
        if (!s.alive || s.generation != generation) return;
    }

    bool done = false;
    if (s.duration <= 0.0f) {
        s.elapsed = 0.0f;
        // An endless tween with zero duration has no last round, so it keeps applying its end
        // value on each update without finishing.
        if (s.loops >= 0) {
            s.loopIndex = s.loops - 1;
            done = true;
        }
    } else {
        s.elapsed += dt;
        if (s.elapsed >= s.duration) {
            // One long step can cover several rounds: with duration 1 and 2.5 seconds elapsed, two
            // rounds are counted and 0.5 seconds carried over.
            double rounds = std::floor(double(s.elapsed) / double(s.duration));
            if (s.loops < 0) {
                // Endless: keep the round count bounded but with the same parity (yoyo direction).
                double next = double(s.loopIndex) + rounds;
                if (next > 1.0e9) next = std::fmod(next, 2.0);
                s.loopIndex = int32_t(next);
                s.elapsed = float(double(s.elapsed) - rounds * double(s.duration));
            } else if (rounds > double(s.loops - 1 - s.loopIndex)) {
                s.loopIndex = s.loops - 1;
                s.elapsed = s.duration;
                done = true;
            } else {
                s.loopIndex += int32_t(rounds);
                s.elapsed = float(double(s.elapsed) - rounds * double(s.duration));
            }
            // Subtracting whole rounds can leave a tiny negative remainder through rounding.
            if (s.elapsed < 0.0f) s.elapsed = 0.0f;
        }
    }

    Apply(s);
    if (s.onUpdate) {
        const uint32_t rewinds = s.rewinds;
        RunCallback(s, &TweenSlot::onUpdate, generation);
        // Killed, or sent back to its start by the callback: this update is over.
        if (!s.alive || s.generation != generation || s.rewinds != rewinds) return;
    }
    if (done) Finish(index, generation);
}

void TweenSystem::Finish(uint32_t index, uint32_t generation) {
    TweenSlot& s = SlotAt(index);
    if (s.target.IsDestroyed()) {
        // A destroyed target ends the tween silently: neither the end callback nor onKill runs.
        KillSlot(index, false);
        return;
    }
    // Set before the end callback, so a restart inside it clears the flag and the tween escapes
    // the auto-kill below.
    s.finished = true;
    s.playing = false;
    if (s.onComplete) {
        RunCallback(s, &TweenSlot::onComplete, generation);
        if (!s.alive || s.generation != generation) return;
    }
    // The end callback may have restarted the tween.
    if (s.finished && s.autoKill) KillSlot(index, true);
}

void TweenSystem::CompleteSlot(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (!s.alive || s.finished) return;
    const uint32_t generation = s.generation;
    if (s.target.IsDestroyed()) {
        KillSlot(index, false);
        return;
    }
    // Completing skips whatever remains of the delay.
    s.delayElapsed = s.delay;
    if (!s.startCaptured) {
        CaptureStart(s);
        if (!s.alive || s.generation != generation) return;
    }
    // An endless tween has no last round, so it jumps to the end of the one it is in.
    if (s.loops >= 0) s.loopIndex = s.loops - 1;
    s.elapsed = s.duration;
    Apply(s);
    Finish(index, generation);
}

void TweenSystem::KillSlot(uint32_t index, bool runOnKill) {
    TweenSlot& s = SlotAt(index);
    if (!s.alive) return;
    s.alive = false;
    s.playing = false;
    // The bump makes existing handles read dead at once; 0 is skipped on wrap-around because a
    // default handle carries it.
    if (++s.generation == 0) s.generation = 1;
    --m_liveCount;
    // The active list is not edited here because a caller may be looping over it; the entry stays
    // until Compact removes it.
    m_activeDirty = true;
    // The slot keeps its callables until ReleasePending: one of them may be running right now.
    m_pendingFree.push_back(index);
    // Runs last, when the slot is already dead and queued, so killing the same tween from the
    // callback does nothing.
    if (runOnKill && s.onKill) s.onKill();
}

void TweenSystem::RewindSlot(uint32_t index, bool includeDelay, bool play) {
    TweenSlot& s = SlotAt(index);
    if (!s.alive) return;
    if (s.target.IsDestroyed()) {
        KillSlot(index, false);
        return;
    }
    // Lets an update in progress notice that its onUpdate callback rewound the tween, so it
    // doesn't go on to finish it.
    ++s.rewinds;
    s.finished = false;
    s.loopIndex = 0;
    s.elapsed = 0.0f;
    s.delayElapsed = includeDelay ? 0.0f : s.delay;
    s.playing = play;
    // Before the start is captured the tween has written nothing, so there is no value to put
    // back.
    if (s.startCaptured) Apply(s);
}

// Removal keeps the remaining order, so tweens go on updating in the order they were made.
void TweenSystem::Compact() {
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(), [this](uint32_t i) { return !SlotAt(i).alive; }),
                   m_active.end());
    m_activeDirty = false;
}

void TweenSystem::ReleasePending() {
    // During an update a dead slot may still have a callback on the call stack, so neither its
    // callables nor its index may be released yet.
    if (m_updateDepth > 0) return;
    // Repeats because destroying a callable can kill more tweens, which queue up again.
    while (m_activeDirty || !m_pendingFree.empty()) {
        // Must come before any index is freed: a reused slot would otherwise be listed twice, by
        // its stale entry and its new one, and advance twice per frame.
        if (m_activeDirty) Compact();
        // Kills made during the loop land in the now empty pending list, not in the one being
        // walked.
        m_releasing.swap(m_pendingFree);
        for (uint32_t index : m_releasing) {
            TweenSlot& s = SlotAt(index);
            // Swap the callables out first: their destructors may call back into the system.
            std::function<void(const float*)> set;
            std::function<void(float*)> get;
            std::function<float(float)> curve;
            std::function<void()> onUpdate, onComplete, onKill;
            set.swap(s.set);
            get.swap(s.get);
            curve.swap(s.curve);
            onUpdate.swap(s.onUpdate);
            onComplete.swap(s.onComplete);
            onKill.swap(s.onKill);
            m_free.push_back(index);
        }
        m_releasing.clear();
    }
}

// --- loop -----------------------------------------------------------------------------------

void TweenSystem::Update(float dt, float unscaledDt) {
    // Written as a negated comparison so that NaN becomes 0 along with negative steps.
    if (!(dt > 0.0f)) dt = 0.0f;
    if (!(unscaledDt > 0.0f)) unscaledDt = 0.0f;
    ReleasePending();
    ++m_updateDepth;
    // Tweens made by callbacks during this pass start moving next frame.
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by position, since a callback that makes a tween can reallocate the list and
        // invalidate iterators.
        const uint32_t index = m_active[i];
        TweenSlot& s = SlotAt(index);
        if (!s.alive) continue;
        // Paused tweens are swept too, so rewound tweens of unloaded objects do not pile up.
        if (s.target.IsDestroyed()) {
            KillSlot(index, false);
            continue;
        }
        if (!s.playing) continue;
        Advance(index, s.ignoreTimeScale ? unscaledDt : dt);
    }
    --m_updateDepth;
    ReleasePending();
}

void TweenSystem::OnUpdate() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

// --- groups ---------------------------------------------------------------------------------

int TweenSystem::Kill(TweenTarget target, bool complete) {
    int count = 0;
    // Taken up front, so tweens created by the callbacks below are not killed as well.
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = m_active[i];
        TweenSlot& s = SlotAt(index);
        if (!s.alive || s.target != target) continue;
        ++count;
        if (complete) CompleteSlot(index);
        // Does nothing when completing already killed the slot; it is needed for tweens with
        // auto-kill off and those that had finished earlier.
        KillSlot(index, true);
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = m_active[i];
        if (!SlotAt(index).alive) continue;
        ++count;
        if (complete) CompleteSlot(index);
        KillSlot(index, true);
    }
    return count;
}

int TweenSystem::Complete(TweenTarget target) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = m_active[i];
        TweenSlot& s = SlotAt(index);
        // Tweens kept after their end are passed over, so their end callback does not run a second
        // time.
        if (!s.alive || s.finished || s.target != target) continue;
        ++count;
        CompleteSlot(index);
    }
    return count;
}

int TweenSystem::RewindAll(bool includeDelay) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = m_active[i];
        const TweenSlot& s = SlotAt(index);
        // A tween inside its end callback is already over; rewinding it would let PlayAll run it twice.
        if (!s.alive || (s.finished && s.autoKill)) continue;
        RewindSlot(index, includeDelay, false);
        // Rewinding kills a tween whose target is destroyed, and such a tween is not counted.
        if (SlotAt(index).alive) ++count;
    }
    return count;
}

int TweenSystem::PlayAll() {
    int count = 0;
    // Just flags change here and no callback runs, so the list cannot grow during the loop.
    for (uint32_t index : m_active) {
        TweenSlot& s = SlotAt(index);
        if (s.alive && !s.finished && !s.playing) {
            s.playing = true;
            ++count;
        }
    }
    return count;
}

int TweenSystem::PauseAll() {
    int count = 0;
    for (uint32_t index : m_active) {
        TweenSlot& s = SlotAt(index);
        if (s.alive && s.playing) {
            s.playing = false;
            ++count;
        }
    }
    return count;
}

int TweenSystem::Play(TweenTarget target) {
    int count = 0;
    for (uint32_t index : m_active) {
        TweenSlot& s = SlotAt(index);
        if (s.alive && !s.finished && !s.playing && s.target == target) {
            s.playing = true;
            ++count;
        }
    }
    return count;
}

int TweenSystem::Pause(TweenTarget target) {
    int count = 0;
    for (uint32_t index : m_active) {
        TweenSlot& s = SlotAt(index);
        if (s.alive && s.playing && s.target == target) {
            s.playing = false;
            ++count;
        }
    }
    return count;
}

// Counts paused tweens and finished ones kept with auto-kill off. The active list's size would be
// too high, as it can hold dead entries until the next compaction.
int TweenSystem::ActiveCount() const { return m_liveCount; }

int TweenSystem::CountWithTarget(TweenTarget target) const {
    int count = 0;
    for (uint32_t index : m_active) {
        const TweenSlot& s = SlotAt(index);
        // Dead slots keep their target until reused, so the alive test is needed for a correct
        // count.
        if (s.alive && s.target == target) ++count;
    }
    return count;
}

} // namespace nudge
