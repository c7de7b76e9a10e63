#pragma once
// Reports its own object's activation and deactivation to the level's callback lists.

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Invokes onEnable each time it becomes active and onDisable each time it stops being active.
class EnableDisableListener : public nudge::Behaviour {
public:
    /// Invoked on every activation.
    nudge::CallbackList<> onEnable;
    /// Invoked on every deactivation (also when the level is destroyed while it is active).
    nudge::CallbackList<> onDisable;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<EnableDisableListener>& t);
    const char* TypeName() const override { return "EnableDisableListener"; }

protected:
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

} // namespace game
