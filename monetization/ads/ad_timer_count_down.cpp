/*
 * Counts down from the moment the object is enabled and asks the ads manager for an interstitial
 * when time runs out. Enabling copies the stored duration into TimeLeft, and each update subtracts
 * the frame time and redraws the label. The update after the request hides the object.
 */
#include "monetization/ads/ad_timer_count_down.h"

#include <cmath>
#include <cstdio>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "monetization/ads/ads_manager.h"

namespace monetization {

std::string AdTimerCountDown::LabelText(float timeLeft) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", double(timeLeft));
    return std::string("Ad in <color=green>") + buf + "s</color>";
}

void AdTimerCountDown::Refresh() {
    if (nudge::Text* t = TimerTxt.Get()) t->SetText(LabelText(TimeLeft));
}

void AdTimerCountDown::SetSeconds(float value) {
    // Draws the current TimeLeft, not the new value, which OnEnable picks up.
    Refresh();
    seconds = value;
}

void AdTimerCountDown::OnEnable() {
    TimerOn = true;
    TimeLeft = seconds;
    Refresh();
}

void AdTimerCountDown::OnUpdate() {
    if (!TimerOn) return;
    if (TimeLeft > 0.0f) {
        TimeLeft -= nudge::Time::DeltaTime();
        Tick(TimeLeft);
        // Returning here keeps the ad request and the hiding in separate updates.
        return;
    }
    TimeLeft = 0.0f;
    TimerOn = false;
    GetObject().SetActive(false);
}

void AdTimerCountDown::Tick(float t) {
    // fmod keeps the sign, so 0.01 left minus a 0.016 frame stays at -0.006 and passes the test
    // below.
    const float r = std::fmod(t, 60.0f);
    Refresh();
    seconds = r;
    if (r <= 0.0f)
        if (AdsManager* ads = AdsManager::Instance())
            ads->CallInterstitial(AdsPlacement::level_complete, nullptr, false);
}

void AdTimerCountDown::Describe(nudge::TypeBuilder<AdTimerCountDown>& t) {
    t.Field("TimeLeft", &AdTimerCountDown::TimeLeft);
    t.Field("TimerOn", &AdTimerCountDown::TimerOn);
    t.Field("TimerTxt", &AdTimerCountDown::TimerTxt);
    t.Property("seconds", &AdTimerCountDown::SetSeconds, &AdTimerCountDown::Seconds);
}

NUDGE_REGISTER_COMPONENT(AdTimerCountDown)

} // namespace monetization
