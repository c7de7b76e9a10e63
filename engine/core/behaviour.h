#pragma once
// A component with per-frame calls, physics notifications, timed routines and delayed calls.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace nudge {

class Collider2D;
class Joint2D;
struct Collision2D;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    // --- routines -------------------------------------------------------------------------
    /// Runs the routine now up to its first wait; it then resumes in the frame loop until it
    /// ends, is stopped, or this behaviour's object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // --- delayed calls (game time) ----------------------------------------------------------
    /// Calls fn once after delay seconds of game time. Cancelled when the behaviour is destroyed.
    InvokeId Invoke(std::function<void()> fn, float delay);
    /// Calls fn after delay, then every interval seconds of game time.
    InvokeId InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke(InvokeId id);
    void CancelAllInvokes();
    bool IsInvoking(InvokeId id) const;

    // --- physics notifications, delivered after each physics step -------------------------
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit(const Collision2D& /*collision*/) {}
    /// A joint on this object broke (it was removed from the world).
    virtual void OnJointBreak(Joint2D& /*joint*/) {}

    /// The application is quitting (before every object is destroyed).
    virtual void OnQuit() {}

protected:
    /// Once, before the first OnUpdate (after every creation call of the scene or template).
    virtual void OnStart() {}
    /// Every frame while active and enabled. Behaviours that don't override it cost nothing.
    virtual void OnUpdate() { m_wants &= ~kWantsUpdate; }
    /// Every fixed physics step, before the world steps.
    virtual void OnFixedUpdate() { m_wants &= ~kWantsFixedUpdate; }
    /// Every frame after all updates, routines and tweens.
    virtual void OnLateUpdate() { m_wants &= ~kWantsLateUpdate; }

private:
    friend class Engine;
    static constexpr uint8_t kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4;
    uint8_t m_wants = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate;
    bool m_started = false;
    bool m_startQueued = false;
};

} // namespace nudge
