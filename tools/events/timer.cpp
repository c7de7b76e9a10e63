/*
 * Counts timeRemaining down by the frame time while timerIsRunning is set. A running frame either
 * subtracts, ticks and rewrites the label, or, with no time left, stops and completes.
 */
#include "tools/events/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "tools/events/label_text.h"

namespace vandrel::tools {

void Timer::StartTimer() {
    // Set before the callbacks, so a StopTimer call from one of them holds.
    timerIsRunning = true;
    timerStart.Invoke();
}

void Timer::StopTimer() { timerIsRunning = false; }

void Timer::ResetTimer() {
    timeRemaining = 60.0f;
    timerIsRunning = false;
}

std::string Timer::FormatTime(float seconds) {
    long whole = long(std::trunc(double(seconds)));
    char buf[32];
    // 65.9 truncates to 65, giving 1 and 5; 6000 gives "100:00", since the width is a minimum.
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
    return buf;
}

void Timer::OnUpdate() {
    if (!timerIsRunning) return;
    // With 0.01 left and a 0.02 frame, this frame ticks with -0.01 and shows "00:00"; the next one
    // completes.
    if (timeRemaining > 0.0f) {
        timeRemaining -= nudge::Time::DeltaTime();
        timerTick.Invoke(timeRemaining);
        SetLabelText(timerText.Get(), FormatTime(timeRemaining));
    } else {
        // Cleared first, so a callback can reset and restart the timer.
        timerIsRunning = false;
        timerComplete.Invoke();
    }
}

void Timer::Describe(nudge::TypeBuilder<Timer>& t) {
    t.Field("timeRemaining", &Timer::timeRemaining);
    t.Field("timerIsRunning", &Timer::timerIsRunning);
    t.Field("timerText", &Timer::timerText);
    t.Field("timerStart", &Timer::timerStart);
    t.Field("timerComplete", &Timer::timerComplete);
    t.Field("timerTick", &Timer::timerTick);
    t.Operation("StartTimer", &Timer::StartTimer);
    t.Operation("StopTimer", &Timer::StopTimer);
    t.Operation("ResetTimer", &Timer::ResetTimer);
}

NUDGE_REGISTER_COMPONENT(Timer)

} // namespace vandrel::tools
