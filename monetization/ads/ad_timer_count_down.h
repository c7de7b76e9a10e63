#pragma once
// The countdown label shown before an ad: writes "Ad in 2.9s" in tenths, asks for the
// level-complete interstitial when it reaches zero and then hides its own object.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "monetization/ads/ads_placement.h"

namespace nudge {
class Text;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class AdTimerCountDown : public nudge::Behaviour {
public:
    float TimeLeft = 0.0f;
    bool TimerOn = false;
    nudge::Handle<nudge::Text> TimerTxt;
    /// Set by SetPlacement; the countdown always asks for level_complete.
    AdsPlacement adsPlacement = AdsPlacement::level_complete;

    void SetPlacement(AdsPlacement ads) { adsPlacement = ads; }
    float Seconds() const { return seconds; }
    /// Refreshes the text, then stores the duration of the next countdown.
    void SetSeconds(float value);
    /// "Ad in <color=green>3.0s</color>".
    static std::string LabelText(float timeLeft);

    static void Describe(nudge::TypeBuilder<AdTimerCountDown>& t);
    const char* TypeName() const override { return "AdTimerCountDown"; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Tick(float t);
    void Refresh();
    float seconds = 3.0f;
};

} // namespace monetization
