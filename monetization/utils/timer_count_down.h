#pragma once
// The countdown label shown before an ad: counts its seconds down by frame time and hides its
// own object when the time has run out.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
class Text;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

class TimerCountDown : public nudge::Behaviour {
public:
    /// The fixed text of the label (it does not show the number).
    static constexpr const char* kLabel = "Ad in <color=blue> AR</color>";

    /// Seconds left, counted down by the (scaled) frame time.
    float TimeLeft = 0.0f;
    /// The countdown runs.
    bool TimerOn = false;
    /// The label that shows the countdown text.
    nudge::Handle<nudge::Text> TimerTxt;

    /// Start value on activation; afterwards the last display value ((TimeLeft + 1) mod 60).
    float Seconds() const { return seconds; }
    void SetSeconds(float value) { seconds = value; }

    static void Describe(nudge::TypeBuilder<TimerCountDown>& t);
    const char* TypeName() const override { return "TimerCountDown"; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowLabel();
    float seconds = 5.0f;
};

} // namespace monetization
