#pragma once
// Tagged trigger callbacks: enter, stay and exit of colliders whose object has a tag, over the
// 2D physics contacts. Every entry writes the log line "Trigger".

#include <string>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// On an object with a trigger collider (or on the body that carries one).
class TriggerEventHandler : public nudge::Behaviour {
public:
    std::string tagToCompare = "Player";
    nudge::CallbackList<> eventEnter;
    nudge::CallbackList<> eventExit;
    nudge::CallbackList<> eventStay;

    void OnTriggerEnter(nudge::Collider2D& other) override;
    void OnTriggerStay(nudge::Collider2D& other) override;
    void OnTriggerExit(nudge::Collider2D& other) override;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<TriggerEventHandler>& t);
    const char* TypeName() const override { return "TriggerEventHandler"; }
};

} // namespace vandrel::events
