/*
 * Passes 2D collision calls on to callback lists when the other object has the wanted tag. Enter,
 * stay and exit share one check and then invoke their own list. The contact is not handed on, so a
 * listener cannot tell from the call what was touched.
 */
#include "tools/events/collision_event_handler.h"

#include "engine/content/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace vandrel::events {

// A collider may sit on a child of its body's object, so either object's tag is enough. Both
// pointers are tested before use.
bool CollisionEventHandler::Matches(const nudge::Collision2D& collision) const {
    if (collision.collider && collision.collider->GetObject().CompareTag(tagToCompare)) return true;
    return collision.rigidbody && collision.rigidbody->GetObject().CompareTag(tagToCompare);
}

void CollisionEventHandler::OnCollisionEnter(const nudge::Collision2D& collision) {
    if (Matches(collision)) eventEnter.Invoke();
}

void CollisionEventHandler::OnCollisionStay(const nudge::Collision2D& collision) {
    if (Matches(collision)) eventStay.Invoke();
}

void CollisionEventHandler::OnCollisionExit(const nudge::Collision2D& collision) {
    if (Matches(collision)) eventExit.Invoke();
}

void CollisionEventHandler::Describe(nudge::TypeBuilder<CollisionEventHandler>& t) {
    t.Field("tagToCompare", &CollisionEventHandler::tagToCompare);
    t.Field("eventEnter", &CollisionEventHandler::eventEnter);
    t.Field("eventExit", &CollisionEventHandler::eventExit);
    t.Field("eventStay", &CollisionEventHandler::eventStay);
}

NUDGE_REGISTER_COMPONENT(CollisionEventHandler)

} // namespace vandrel::events
