/*
 * Drives coroutines and delayed calls from two passes per frame. Start takes over a routine's
 * frame and runs it to its first wait through Resume; later, each pass asks WaitOver about every
 * live entry and resumes those that are due. Ending or stopping a routine goes through Kill, which
 * only marks its entry finished, and Compact erases such entries after the pass. Delayed calls
 * follow the same pattern with a cancelled flag, but run only in TickUpdate.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace nudge {

namespace {
// Waits are often given as floats (0.1f is a hair above 0.1); a tenth of a microsecond of slack
// keeps "after 0.1 s" landing on the frame where 0.1 s has passed.
constexpr double kTimeSlack = 1e-7;
}

void Routine::promise_type::unhandled_exception() {
    // Routines must not throw; log and end the routine rather than take the frame loop down.
    try {
        // Rethrowing the current exception is how its type is recovered, so the handlers below can
        // log its message.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// The deadline is fixed when this function is called, not when the result is awaited.
detail::WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::GameSeconds, Time::GameTime() + seconds, {}, 0}}; }

detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, Time::RealTime() + seconds, {}, 0}};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
    // Finished entries are skipped, so the id of an ended routine behaves like an unknown one even
    // before Compact erases it.
    for (const auto& e : m_entries)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine, RoutineId parent) {
    // An id of 0 never counts as running, so a parent waiting on it is not held up.
    if (!routine.Valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = m_nextId++;
    e->owner = owner;
    // Used only for comparing addresses, so StopAll can match entries without resolving the owner
    // handle.
    e->ownerKey = owner;
    e->handle = routine.Release();
    e->parent = parent;
    Entry* raw = e.get();
    RoutineId id = raw->id;
    m_entries.push_back(std::move(e));
    // A routine started during a frame's updates counts as suspended in that frame, so its
    // NextFrame wait ends in the next frame, not in this frame's routine tick.
    Resume(*raw, std::max(m_frame, Time::FrameCount()));
    return id;
}

void RoutineScheduler::Resume(Entry& entry, uint64_t frame) {
    RoutineId id = entry.id;
    // Resumes nest when a running routine starts another, so the outer id is put back afterwards.
    RoutineId outer = m_running;
    m_running = id;
    // A routine that suspends without setting a wait is left with None, which WaitOver treats like
    // NextFrame.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    m_running = outer;
    // The entry may have been killed from inside (StopRoutine on itself); look it up again.
    Entry* e = nullptr;
    for (auto& p : m_entries)
        if (p->id == id) e = p.get();
    if (!e || e->finished) return;
    if (e->handle.done()) {
        Kill(*e);
        return;
    }
    e->suspendedFrame = frame;
    auto& promise = e->handle.promise();
    // The awaited Routine belongs to the suspended awaiter, so it has to be moved out here, before
    // the awaiter is resumed and may destroy it.
    if (promise.pendingChild) {
        Routine* child = promise.pendingChild;
        promise.pendingChild = nullptr;
        Behaviour* owner = e->owner.Get();
        // The child runs to its first wait inside this call. If it ends right there, its id no
        // longer counts as running and the parent's wait is already over.
        RoutineId childId = owner ? Start(owner, std::move(*child), id) : 0;
        // The entry vector may have grown; find ours again before writing.
        if (Entry* again = FindEntry(id)) again->handle.promise().wait.child = childId;
    }
}

bool RoutineScheduler::WaitOver(const Entry& e, uint64_t frame, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::None:
        // A routine suspended in frame 7 is resumed in frame 8, even if another pass runs in frame
        // 7.
        case WaitKind::NextFrame: return !endOfFrame && frame > e.suspendedFrame;
        case WaitKind::GameSeconds: return !endOfFrame && Time::GameTime() + kTimeSlack >= w.until;
        case WaitKind::RealSeconds: return !endOfFrame && Time::RealTime() + kTimeSlack >= w.until;
        case WaitKind::Until: return !endOfFrame && (!w.predicate || w.predicate());
        // A child that was stopped releases its parent just like one that ended. Children sit
        // behind their parent in m_entries, so a child that ends during a pass lets the parent
        // continue in the next frame's pass.
        case WaitKind::Routine: return !endOfFrame && !IsRunning(w.child);
    }
    return false;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.finished) return;
    // Set before anything is destroyed, so a nested Kill of the same entry returns at once. The
    // entry stays in m_entries, which keeps the index loops of the callers valid.
    e.finished = true;
    if (e.id == m_running) {
        // Destroying a frame that is executing is undefined; it is destroyed once it suspends.
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
    // Children die with their parent.
    for (auto& c : m_entries)
        if (c->parent == e.id && !c->finished) Kill(*c);
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = FindEntry(id)) Kill(*e);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->ownerKey == owner && !m_entries[i]->finished) Kill(*m_entries[i]);
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return id != 0 && FindEntry(id) != nullptr; }

size_t RoutineScheduler::RunningCount() const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->finished; }));
}

InvokeId RoutineScheduler::AddInvoke(Behaviour* owner, std::function<void()> fn, double delay, double interval,
                                     bool repeat) {
    auto e = std::make_unique<InvokeEntry>();
    e->id = m_nextId++;
    e->owner = owner;
    e->ownerKey = owner;
    // A negative delay counts as 0. Even then the call runs from TickUpdate, never from inside
    // AddInvoke.
    e->at = Time::GameTime() + std::max(0.0, delay);
    e->interval = interval;
    e->repeat = repeat;
    e->fn = std::move(fn);
    InvokeId id = e->id;
    m_invokes.push_back(std::move(e));
    return id;
}

void RoutineScheduler::CancelInvoke(InvokeId id) {
    for (auto& e : m_invokes)
        if (e->id == id) e->cancelled = true;
}

void RoutineScheduler::CancelAllInvokes(const Behaviour* owner) {
    for (auto& e : m_invokes)
        if (e->ownerKey == owner) e->cancelled = true;
}

bool RoutineScheduler::IsInvoking(InvokeId id) const {
    for (const auto& e : m_invokes)
        if (e->id == id) return !e->cancelled;
    return false;
}

void RoutineScheduler::TickUpdate(uint64_t frame) {
    m_frame = frame;
    // Entries started during this pass are not resumed again in it (they already ran once).
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        // The entry lives on the heap, so this reference survives growth of m_entries when a
        // routine starts another.
        Entry& e = *m_entries[i];
        if (e.finished) continue;
        if (!e.owner) {
            Kill(e);
            continue;
        }
        if (WaitOver(e, frame, false)) Resume(e, frame);
    }
    // Counted after the routines have run, so calls they added can run in this pass, while calls
    // added by other delayed calls wait for the next one.
    size_t invokeCount = m_invokes.size();
    for (size_t i = 0; i < invokeCount && i < m_invokes.size(); ++i) {
        InvokeEntry* e = m_invokes[i].get();
        if (e->cancelled) continue;
        if (!e->owner) {
            e->cancelled = true;
            continue;
        }
        if (Time::GameTime() + kTimeSlack < e->at) continue;
        // The next time is counted from the planned time, not from now, so repeats do not drift:
        // due at 1.0 with interval 0.5 but run at 1.2, the next is due at 1.5. After a long frame,
        // missed repeats are caught up one per pass.
        if (e->repeat)
            e->at += e->interval > 0.0 ? e->interval : 0.0;
        else
            e->cancelled = true;
        // Runs a copy, so changes a mutable lambda makes to its own captures do not carry over to
        // the next repeat.
        auto fn = e->fn;
        fn();
        // The added nanosecond is smaller than kTimeSlack, so a repeat without an interval is due
        // in every pass, even while game time stands still.
        if (e->repeat && e->interval <= 0.0) e->at = Time::GameTime() + 1e-9;
    }
    Compact();
}

void RoutineScheduler::TickEndOfFrame(uint64_t frame) {
    m_frame = frame;
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (e.finished || !e.handle) continue;
        if (!e.owner) {
            Kill(e);
            continue;
        }
        if (WaitOver(e, frame, true)) Resume(e, frame);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Destroys the frames Kill had to leave alone because their routine was stopping itself.
    for (auto& e : m_entries)
        if (e->finished && e->handle && e->id != m_running) {
            e->handle.destroy();
            e->handle = {};
        }
    // Callers further up the stack still refer to entries while a routine executes, so nothing may
    // be erased yet.
    if (m_running != 0) return;
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->finished && !e->handle; }),
        m_entries.end());
    m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(), [](const auto& e) { return e->cancelled; }),
                    m_invokes.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : m_entries)
        if (e->handle) e->handle.destroy();
    // m_nextId is not reset, so ids handed out earlier never match later entries.
    m_entries.clear();
    m_invokes.clear();
}

} // namespace nudge
