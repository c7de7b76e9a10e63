#pragma once
// Runs the simulated ad SDKs in the frame loop and puts what they show on screen: full-screen
// test ads with their countdown and close button, the consent form and the SDK pages over the
// game, and banner (320 x 50) and medium-rectangle (300 x 250) views at the bottom of the safe
// area, whose height the interface's safe-area layout keeps clear of. Every one
// says plainly that it is a test ad. Lives on the ad manager's object.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
class SceneObject;
class Text;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class SimAdHost : public nudge::Behaviour {
public:
    /// Sorting order of the overlay canvas: above every screen of the game.
    static constexpr int kSortingOrder = 900;

    static void Describe(nudge::TypeBuilder<SimAdHost>& t);
    const char* TypeName() const override { return "SimAdHost"; }

    /// Pumps the simulated SDKs and brings the overlay up to date (the frame update does this).
    void Step();
    /// Height the visible banner and medium-rectangle views take at the bottom of the safe area
    /// (logical pixels; 0 when none shows). Kept as the screen's reserved bottom room.
    static float BannerRoom();

protected:
    void OnUpdate() override { Step(); }
    void OnDestroy() override;

private:
    void Rebuild();
    void BuildPage(nudge::SceneObject& root);
    void BuildBanners(nudge::SceneObject& root);
    void RefreshCountdown();
    nudge::Handle<nudge::SceneObject> m_overlay;
    nudge::Handle<nudge::Text> m_countdown;
    unsigned m_version = 0;
    int m_shownSeconds = -1;
    bool m_shownCloseAvailable = false;
    bool m_shownDue = false;
};

} // namespace monetization
