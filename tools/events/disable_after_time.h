#pragma once
// Deactivates its own object a set time after each activation.

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::events {

/// On the object that should go away by itself (a popup, a hint, a puff).
class DisableAfterTime : public nudge::Behaviour {
public:
    /// Seconds of game time after activation.
    float wait = 0.0f;

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<DisableAfterTime>& t);
    const char* TypeName() const override { return "DisableAfterTime"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    nudge::InvokeId m_pending = 0;
};

} // namespace vandrel::events
