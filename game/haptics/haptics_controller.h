#pragma once
// Scene behaviour that spaces out the medium impacts frequent sources ask for (buttons, small
// level events): at most one per hapticsDelay seconds of game time, none before the first
// hapticsDelay after the controller starts. Requests in the frame of a played one still play.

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
    /// Seconds of game time since the last throttled impact.
    float hapticsTimer = 0.0f;
    /// A throttled impact may play now (updated every frame).
    static inline bool canVibrate = false;

    /// The throttled medium impact.
    static void MediumHapticImpact();
    /// hapticsTimer = 0.
    void ResetTimer() { hapticsTimer = 0.0f; }
    /// The registered controller, else the first in the scene (then registered); nullptr if none.
    static HapticsController* Instance();

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<HapticsController>& t);
    const char* TypeName() const override { return "HapticsController"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static inline nudge::Handle<HapticsController> _instance;
};

} // namespace game
