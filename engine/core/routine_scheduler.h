#pragma once
// Runs the routines and delayed calls of behaviours from the frame loop.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace nudge {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine owned by a behaviour and runs it up to its first wait.
    RoutineId Start(Behaviour* owner, Routine routine, RoutineId parent = 0);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const;

    InvokeId AddInvoke(Behaviour* owner, std::function<void()> fn, double delay, double interval, bool repeat);
    void CancelInvoke(InvokeId id);
    void CancelAllInvokes(const Behaviour* owner);
    bool IsInvoking(InvokeId id) const;

    /// Resumes every routine whose wait is over (frame waits, seconds, conditions, children)
    /// and runs due delayed calls. Called once per frame after the updates.
    void TickUpdate(uint64_t frame);
    /// Resumes the routines waiting for the end of the frame.
    void TickEndOfFrame(uint64_t frame);
    /// Destroys every routine and delayed call.
    void Clear();

private:
    struct Entry {
        RoutineId id = 0;
        Handle<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;
        Routine::Handle handle;
        RoutineId parent = 0;
        uint64_t suspendedFrame = 0;
        bool finished = false;
    };
    struct InvokeEntry {
        InvokeId id = 0;
        Handle<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;
        double at = 0.0;
        double interval = 0.0;
        bool repeat = false;
        bool cancelled = false;
        std::function<void()> fn;
    };

    Entry* FindEntry(RoutineId id) const;
    void Resume(Entry& e, uint64_t frame);
    bool WaitOver(const Entry& e, uint64_t frame, bool endOfFrame) const;
    void Kill(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<InvokeEntry>> m_invokes;
    RoutineId m_nextId = 1;
    RoutineId m_running = 0;
    uint64_t m_frame = 0;
};

} // namespace nudge
