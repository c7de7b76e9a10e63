#pragma once
// The no-internet blocker: when the remote configuration switches it on, it checks every 5 s of
// game time that the device has a network route; without one it freezes the game (time scale 0)
// and shows the no-internet overlay until its try-again button finds the network back.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
class Button;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class CheckInternet : public nudge::Behaviour {
public:
    /// The full-screen no-internet overlay (inactive in the scene).
    nudge::Handle<nudge::SceneObject> internetNotAvailableCanvas;
    /// The overlay's try-again button.
    nudge::Handle<nudge::Button> tryAgainButton;

    /// Time scale back to 1; checks now and then every 5 s of game time.
    void InvokeInternet();
    /// Hides the overlay when a network route exists; otherwise freezes the game, shows the
    /// overlay and stops the checks.
    void CheckForInternet();

    static void Describe(nudge::TypeBuilder<CheckInternet>& t);
    const char* TypeName() const override { return "CheckInternet"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    nudge::InvokeId m_checks = 0;
    int m_tryAgainToken = 0;
};

} // namespace monetization
