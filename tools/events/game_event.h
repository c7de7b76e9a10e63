#pragma once
// A game event as a shared data asset: behaviours raise it, and every listener registered with
// it hears each raise with the sender and a data value.

#include <any>
#include <vector>

#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class Component;
} // namespace nudge

namespace vandrel::events {

class GameEventListener;

/// Loaded from its own file ({"kind": "data", "type": "GameEvent"}); every field that names the
/// file shares one instance.
class GameEvent {
public:
    /// Registered listeners in registration order (destroyed ones are skipped and dropped).
    std::vector<nudge::Handle<GameEventListener>> listeners;

    /// Calls OnEventRaised on each listener in registration order; the shorter forms pass none
    /// for the sender and an empty data value.
    void Invoke();
    void Invoke(const std::any& data);
    void Invoke(nudge::Component* sender);
    void Invoke(nudge::Component* sender, const std::any& data);
    /// Adds the listener unless it is already registered.
    void RegisterListener(GameEventListener* listener);
    /// Removes the listener if present.
    void UnregisterListener(GameEventListener* listener);

    /// Fields for content files (none: listeners register at run time).
    static void Describe(nudge::TypeBuilder<GameEvent>& t);
};

} // namespace vandrel::events
