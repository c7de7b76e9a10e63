#pragma once
// Generic trigger events for colliders with a tag: enter, stay, exit, and a repeating event
// every few seconds while a tagged collider stays inside.

#include <string>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On a trigger collider.
class TriggerEventHandler2D : public nudge::Behaviour {
public:
    /// Tag the other collider's object must have.
    std::string tagToCompare = "Player";
    /// Invoked when a tagged collider enters.
    nudge::CallbackList<> eventEnter;
    /// Invoked when a tagged collider leaves.
    nudge::CallbackList<> eventExit;
    /// Invoked for each tagged collider staying inside, every physics step.
    nudge::CallbackList<> eventStay;
    /// Kept for templates; not read.
    bool canFireWaitedEvent = false;
    /// Seconds of game time inside before waitEvent fires, and its repeat period.
    float waitBeforeFiring = 1.0f;
    /// Invoked each time the waiting time is reached.
    nudge::CallbackList<> waitEvent;
    /// Seconds waited so far.
    float waitTime = 0.0f;
    /// True while a tagged collider is inside.
    bool canStartWaiting = false;

    void OnTriggerEnter(nudge::Collider2D& other) override;
    void OnTriggerStay(nudge::Collider2D& other) override;
    void OnTriggerExit(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TriggerEventHandler2D>& t);
    const char* TypeName() const override { return "TriggerEventHandler2D"; }

protected:
    void OnUpdate() override;
};

} // namespace game
