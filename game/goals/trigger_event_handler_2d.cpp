/*
 * Forwards enter, stay and exit of tagged colliders to callback lists and runs a repeating timer
 * while one is inside. The physics callbacks switch the timer through canStartWaiting, and
 * OnUpdate advances it.
 */
#include "game/goals/trigger_event_handler_2d.h"

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"

namespace game {

void TriggerEventHandler2D::OnTriggerEnter(nudge::Collider2D& other) {
    if (!other.GetObject().CompareTag(tagToCompare)) return;
    canStartWaiting = true;
    eventEnter.Invoke();
}

void TriggerEventHandler2D::OnTriggerStay(nudge::Collider2D& other) {
    if (!other.GetObject().CompareTag(tagToCompare)) return;
    // Set again at each stay report, so when one of two tagged colliders leaves, the other
    // restarts the wait.
    canStartWaiting = true;
    eventStay.Invoke();
}

void TriggerEventHandler2D::OnTriggerExit(nudge::Collider2D& other) {
    if (!other.GetObject().CompareTag(tagToCompare)) return;
    canStartWaiting = false;
    // Clearing the time here makes the next visit wait the full period; partial waits do not add
    // up.
    waitTime = 0.0f;
    eventExit.Invoke();
}

void TriggerEventHandler2D::OnUpdate() {
    if (!canStartWaiting) return;
    waitTime += nudge::Time::DeltaTime();
    if (waitTime >= waitBeforeFiring) {
        waitEvent.Invoke();
        // Restarts from zero and drops the overshoot: with a period of 1 s and frames of 0.3 s,
        // the event comes every 1.2 s.
        waitTime = 0.0f;
    }
}

void TriggerEventHandler2D::Describe(nudge::TypeBuilder<TriggerEventHandler2D>& t) {
    t.Field("tagToCompare", &TriggerEventHandler2D::tagToCompare);
    t.Field("eventEnter", &TriggerEventHandler2D::eventEnter);
    t.Field("eventExit", &TriggerEventHandler2D::eventExit);
    t.Field("eventStay", &TriggerEventHandler2D::eventStay);
    t.Field("canFireWaitedEvent", &TriggerEventHandler2D::canFireWaitedEvent);
    t.Field("waitBeforeFiring", &TriggerEventHandler2D::waitBeforeFiring);
    t.Field("waitEvent", &TriggerEventHandler2D::waitEvent);
    t.Field("waitTime", &TriggerEventHandler2D::waitTime);
    t.Field("canStartWaiting", &TriggerEventHandler2D::canStartWaiting);
}

NUDGE_REGISTER_COMPONENT(TriggerEventHandler2D)

} // namespace game
