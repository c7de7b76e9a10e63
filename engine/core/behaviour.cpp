/*
 * Passes a behaviour's routines and delayed calls to the engine's scheduler with this behaviour as
 * their owner. That ownership lets the destructor drop whatever is still pending, and the ids
 * handed out are what the stop, cancel and query calls take.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace nudge {

// Pending work is dropped here so the scheduler does not keep entries for a dead owner. An
// unattached behaviour leaves the engine untouched.
Behaviour::~Behaviour() {
    if (IsAttached()) {
        Engine& e = GetEngine();
        e.Routines().StopAll(this);
        e.Routines().CancelAllInvokes(this);
        e.UnregisterBehaviour(this);
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // IsAttached() is tested first so that GetObject() is not reached without an object.
    if (!IsAttached() || !GetObject().ActiveInHierarchy() || IsDestroying()) {
        // Routines of inactive objects would be stopped at once; refuse them up front.
        Log::Warning("StartRoutine on an inactive object is ignored: " + (IsAttached() ? Name() : std::string("?")));
        return 0;
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }

void Behaviour::StopAllRoutines() { GetEngine().Routines().StopAll(this); }

bool Behaviour::IsRoutineRunning(RoutineId id) const { return GetEngine().Routines().IsRunning(id); }

InvokeId Behaviour::Invoke(std::function<void()> fn, float delay) {
    return GetEngine().Routines().AddInvoke(this, std::move(fn), delay, 0.0, false);
}

InvokeId Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    return GetEngine().Routines().AddInvoke(this, std::move(fn), delay, interval, true);
}

void Behaviour::CancelInvoke(InvokeId id) { GetEngine().Routines().CancelInvoke(id); }

void Behaviour::CancelAllInvokes() { GetEngine().Routines().CancelAllInvokes(this); }

bool Behaviour::IsInvoking(InvokeId id) const { return GetEngine().Routines().IsInvoking(id); }

} // namespace nudge
