#pragma once
// A countdown with a minutes:seconds label ("01:05"), start, tick and completion callbacks.

#include <string>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace vandrel::tools {

/// Anywhere; the label is a Text or a TextMesh.
class Timer : public nudge::Behaviour {
public:
    /// Seconds left.
    float timeRemaining = 60.0f;
    bool timerIsRunning = false;
    /// Label showing the whole seconds left as "mm:ss" (a Text or a TextMesh component).
    nudge::Handle<nudge::Component> timerText;
    nudge::CallbackList<> timerStart;
    /// Invoked once, in the first running frame after the time ran out.
    nudge::CallbackList<> timerComplete;
    /// Invoked every running frame with the seconds left.
    nudge::CallbackList<float> timerTick;

    /// Runs the countdown, then invokes timerStart.
    void StartTimer();
    void StopTimer();
    /// Back to 60 seconds, stopped (the label changes at the next running frame).
    void ResetTimer();

    /// "{0:00}:{1:00}" of the whole seconds in seconds (truncated toward zero): minutes, then seconds.
    static std::string FormatTime(float seconds);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Timer>& t);
    const char* TypeName() const override { return "Timer"; }

protected:
    void OnUpdate() override;
};

} // namespace vandrel::tools
