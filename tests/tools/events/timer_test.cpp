// The countdown timer: its "mm:ss" label, ticks, completion in the frame after the time ran out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "tools/events/timer.h"

using vandrel::tools::Timer;

namespace {

TEST(TimerLabel, FormatTable) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Seconds are cut, not rounded: 59.99 gives "00:59" and 65.5 gives "01:05". A value below
    // zero, which the last running frame can leave, reads "00:00".
    const Case cases[] = {{60.0f, "01:00"}, {59.99f, "00:59"}, {65.5f, "01:05"},  {30.99f, "00:30"},
                          {30.0f, "00:30"}, {0.5f, "00:00"},   {-0.01f, "00:00"}, {3599.0f, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::FormatTime(c.seconds), c.label) << c.seconds;
}

TEST(TimerRun, LabelTicksAndCompletesInTheFrameAfterZero) {
    nudge::Engine engine;
    auto* label = engine.CreateObject("Clock")->AddComponent<nudge::TextMesh>();
    auto* timer = engine.CreateObject("Timer")->AddComponent<Timer>();
    timer->timerText = label;
    int started = 0, completed = 0;
    std::vector<float> ticks;
    timer->timerStart.AddListener([&] { ++started; });
    timer->timerComplete.AddListener([&] { ++completed; });
    timer->timerTick.AddListener([&](float left) { ticks.push_back(left); });
    engine.RunFrames(5, 0.5);
    EXPECT_TRUE(ticks.empty()) << "stopped until started";
    timer->StartTimer();
    // The start callback runs inside StartTimer, before any frame.
    EXPECT_EQ(started, 1);
    // One frame takes the default 60 s to about 59.98 s, which already shows as 59.
    engine.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(label->text, "00:59");
    // These 1770 frames take 29.5 s. Ending near the middle of a second keeps the summed rounding
    // error of the steps from changing the label.
    engine.RunFrames(29 * 60 + 30, 1.0 / 60.0); // about 30.5 s left
    EXPECT_EQ(label->text, "00:30");
    ASSERT_FALSE(ticks.empty());
    // A tick carries the time left after that frame's step, not before it.
    EXPECT_NEAR(ticks.back(), timer->timeRemaining, 1e-6f);
    // Run to zero in whole frames of 0.5 s: the last running frame reaches 0 or below, the next completes.
    while (timer->timeRemaining > 0.0f) {
        EXPECT_EQ(completed, 0);
        engine.RunFrames(1, 0.5);
    }
    EXPECT_EQ(completed, 0);
    // Reaching zero does not stop the timer by itself; the flag falls in the next frame, together
    // with the completion call.
    EXPECT_TRUE(timer->timerIsRunning);
    engine.RunFrames(1, 0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(timer->timerIsRunning);
    // Another 2 s show that completion is reported once per run.
    engine.RunFrames(4, 0.5);
    EXPECT_EQ(completed, 1);

    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->timeRemaining, 60.0f);
    EXPECT_EQ(label->text, "00:00") << "reset does not refresh the label";
}

TEST(TimerRun, StopHoldsTheTimeAndAnInterfaceLabelWorksToo) {
    nudge::Engine engine;
    auto* label = engine.CreateObject("Clock")->AddComponent<nudge::Text>();
    auto* timer = engine.CreateObject("Timer")->AddComponent<Timer>();
    timer->timerText = label;
    // 65.5, 0.25 and 65.25 are exact in binary, so the single step leaves no rounding error. The 5
    // s after StopTimer must not change the result.
    timer->timeRemaining = 65.5f;
    timer->StartTimer();
    engine.RunFrames(1, 0.25);
    EXPECT_EQ(label->GetText(), "01:05");
    timer->StopTimer();
    engine.RunFrames(10, 0.5);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 65.25f);
}

} // namespace
