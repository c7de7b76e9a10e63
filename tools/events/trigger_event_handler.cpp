/*
 * Turns trigger contacts into callbacks, filtered by the tag of the other collider's object. Each
 * handler makes the same test and then runs its own list, which receives no arguments.
 */
#include "tools/events/trigger_event_handler.h"

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"

namespace vandrel::events {

void TriggerEventHandler::OnTriggerEnter(nudge::Collider2D& other) {
    // Written before the tag test, so entries with other tags are logged too.
    nudge::Log::Info("Trigger");
    if (other.GetObject().CompareTag(tagToCompare)) eventEnter.Invoke();
}

void TriggerEventHandler::OnTriggerStay(nudge::Collider2D& other) {
    if (other.GetObject().CompareTag(tagToCompare)) eventStay.Invoke();
}

void TriggerEventHandler::OnTriggerExit(nudge::Collider2D& other) {
    // The tag is compared afresh, so an object retagged while inside can enter without a matching
    // exit.
    if (other.GetObject().CompareTag(tagToCompare)) eventExit.Invoke();
}

void TriggerEventHandler::Describe(nudge::TypeBuilder<TriggerEventHandler>& t) {
    t.Field("tagToCompare", &TriggerEventHandler::tagToCompare);
    t.Field("eventEnter", &TriggerEventHandler::eventEnter);
    t.Field("eventExit", &TriggerEventHandler::eventExit);
    t.Field("eventStay", &TriggerEventHandler::eventStay);
}

NUDGE_REGISTER_COMPONENT(TriggerEventHandler)

} // namespace vandrel::events
