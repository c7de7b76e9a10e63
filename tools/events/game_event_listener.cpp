/*
 * Ties a listener's place in the event's list to being enabled, and forwards each raise to
 * response. With no event behind gameEvent, enabling and disabling do nothing.
 */
#include "tools/events/game_event_listener.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {

void GameEventListener::OnEnable() {
    if (GameEvent* e = gameEvent.Get()) e->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    // gameEvent must still name the event used in OnEnable, whose list holds this listener.
    if (GameEvent* e = gameEvent.Get()) e->UnregisterListener(this);
}

void GameEventListener::OnEventRaised(nudge::Component* sender, const std::any& data) { response.Invoke(sender, data); }

void GameEventListener::Describe(nudge::TypeBuilder<GameEventListener>& t) {
    t.Field("gameEvent", &GameEventListener::gameEvent);
    t.Field("response", &GameEventListener::response);
}

NUDGE_REGISTER_COMPONENT(GameEventListener)

} // namespace vandrel::events
