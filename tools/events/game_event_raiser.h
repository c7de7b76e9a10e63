#pragma once
// Raises a game event from a callback list (callback lists call operations of components, and a
// game event is a data asset, not a component).

#include "engine/content/asset_ref.h"
#include "engine/core/behaviour.h"
#include "tools/events/game_event.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// Anywhere; a callback list calls Raise.
class GameEventRaiser : public nudge::Behaviour {
public:
    nudge::DataAssetRef<GameEvent> gameEvent;

    /// Raises gameEvent with this component as the sender and no data.
    void Raise();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<GameEventRaiser>& t);
    const char* TypeName() const override { return "GameEventRaiser"; }
};

} // namespace vandrel::events
