#include "tools/events/game_event_raiser.h"

#include "engine/content/type_registry.h"

namespace vandrel::events {

void GameEventRaiser::Raise() {
    // Keep the asset alive while its listeners run (one of them may unload the level).
    std::shared_ptr<GameEvent> e = gameEvent.Shared();
    if (e) e->Invoke(this);
}

void GameEventRaiser::Describe(nudge::TypeBuilder<GameEventRaiser>& t) {
    t.Field("gameEvent", &GameEventRaiser::gameEvent);
    t.Operation("Raise", &GameEventRaiser::Raise);
}

NUDGE_REGISTER_COMPONENT(GameEventRaiser)

} // namespace vandrel::events
