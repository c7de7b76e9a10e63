/*
 * Passes one raise on to a list of handles. The shorter Invoke forms fill in defaults and end in
 * the two-argument one, which walks the list and then sweeps out handles whose listener is gone.
 * Callbacks may edit that same list, so a listener registered during a raise still hears it.
 */
#include "tools/events/game_event.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "tools/events/game_event_listener.h"

namespace vandrel::events {

void GameEvent::Invoke() { Invoke(nullptr, std::any()); }
void GameEvent::Invoke(const std::any& data) { Invoke(nullptr, data); }
void GameEvent::Invoke(nudge::Component* sender) { Invoke(sender, std::any()); }

void GameEvent::Invoke(nudge::Component* sender, const std::any& data) {
    // The count is read again at every step: a listener may register or unregister others.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (GameEventListener* l = listeners[i].Get()) l->OnEventRaised(sender, data);
    // Sweeping after the walk keeps this loop from shifting entries under its own index.
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const auto& h) { return !h; }),
                    listeners.end());
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (!listener) return;
    nudge::Handle<GameEventListener> h(listener);
    // UnregisterListener erases one match only, so a listener must never be listed twice.
    if (std::find(listeners.begin(), listeners.end(), h) == listeners.end()) listeners.push_back(h);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    nudge::Handle<GameEventListener> h(listener);
    auto it = std::find(listeners.begin(), listeners.end(), h);
    if (it != listeners.end()) listeners.erase(it);
}

void GameEvent::Describe(nudge::TypeBuilder<GameEvent>& /*t*/) {}

NUDGE_REGISTER_DATA_ASSET(GameEvent)

} // namespace vandrel::events
