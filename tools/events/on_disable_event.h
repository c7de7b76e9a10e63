#pragma once
// Invokes a callback list each time its object stops being active.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// Anywhere.
class OnDisableEvent : public nudge::Behaviour {
public:
    nudge::CallbackList<> eventDisable;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<OnDisableEvent>& t);
    const char* TypeName() const override { return "OnDisableEvent"; }

protected:
    void OnDisable() override { eventDisable.Invoke(); }
};

} // namespace vandrel::events
