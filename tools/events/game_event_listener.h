#pragma once
// Hears a game event while active and answers with its response list.

#include "engine/content/asset_ref.h"
#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "tools/events/game_event.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// Anywhere; registered with gameEvent from activation to deactivation.
class GameEventListener : public nudge::Behaviour {
public:
    nudge::DataAssetRef<GameEvent> gameEvent;
    /// Invoked with the sender and the data of each raise.
    nudge::SenderDataCallbackList response;

    void OnEventRaised(nudge::Component* sender, const std::any& data);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<GameEventListener>& t);
    const char* TypeName() const override { return "GameEventListener"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vandrel::events
