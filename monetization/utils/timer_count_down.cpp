/*
 * Counts TimeLeft down by scaled frame time and deactivates its own object at the end, so the
 * countdown holds while the time scale is 0. Enabling the object starts a run from seconds.
 */
#include "monetization/utils/timer_count_down.h"

#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace monetization {

void TimerCountDown::ShowLabel() {
    if (nudge::Text* t = TimerTxt.Get()) t->SetText(kLabel);
}

void TimerCountDown::OnEnable() {
    TimerOn = true;
    TimeLeft = seconds;
    ShowLabel();
}

void TimerCountDown::OnUpdate() {
    if (!TimerOn) return;
    // The frame that crosses zero still returns from this branch: 0.01 less 0.02 leaves -0.01, and
    // the next update resets TimeLeft to 0 and deactivates the object.
    if (TimeLeft > 0.0f) {
        TimeLeft -= nudge::Time::DeltaTime();
        float display = std::fmod(TimeLeft + 1.0f, 60.0f);
        if (display != seconds) {
            ShowLabel();
            seconds = display;
        }
        return;
    }
    TimeLeft = 0.0f;
    TimerOn = false;
    GetObject().SetActive(false);
}

void TimerCountDown::Describe(nudge::TypeBuilder<TimerCountDown>& t) {
    t.Field("TimeLeft", &TimerCountDown::TimeLeft);
    t.Field("TimerOn", &TimerCountDown::TimerOn);
    t.Field("TimerTxt", &TimerCountDown::TimerTxt);
    t.Property("seconds", &TimerCountDown::SetSeconds, &TimerCountDown::Seconds);
}

NUDGE_REGISTER_COMPONENT(TimerCountDown)

} // namespace monetization
