#pragma once
// Invokes a callback list each time its object becomes active.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// Anywhere.
class OnEnableEvent : public nudge::Behaviour {
public:
    nudge::CallbackList<> eventEnable;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<OnEnableEvent>& t);
    const char* TypeName() const override { return "OnEnableEvent"; }

protected:
    void OnEnable() override { eventEnable.Invoke(); }
};

} // namespace vandrel::events
