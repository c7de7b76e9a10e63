#pragma once
// Scene behaviour that spaces out the medium impacts frequent sources ask for (buttons, small
// level events). Until the haptics side is built the throttled impact passes straight through.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The scene's haptics throttle; the static operation uses the most recently created one.
class HapticsController : public nudge::Behaviour {
public:
    /// Minimum seconds of game time between two throttled impacts.
    float hapticsDelay = 0.5f;

    /// The throttled medium impact.
    static void MediumHapticImpact();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<HapticsController>& t);
    const char* TypeName() const override { return "HapticsController"; }

protected:
    void OnCreate() override;

private:
    static inline nudge::Handle<HapticsController> _instance;
};

} // namespace game
