#pragma once
// Reports the primary pointer going down and up anywhere on the screen (no collider test).

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Every frame: onMouseDown when the pointer went down, onMouseUp when it went up.
class MouseListener : public nudge::Behaviour {
public:
    /// Invoked in each frame the primary pointer goes down.
    nudge::CallbackList<> onMouseDown;
    /// Invoked in each frame the primary pointer goes up.
    nudge::CallbackList<> onMouseUp;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<MouseListener>& t);
    const char* TypeName() const override { return "MouseListener"; }

protected:
    void OnUpdate() override;
};

} // namespace game
