// Delayed actions run on game time and die with the behaviour they run on; the ad countdown
// label hides its own object when its time is up.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "monetization/utils/action_helper.h"
#include "monetization/utils/timer_count_down.h"
#include "monetization/utils/utility.h"

using monetization::ActionHelper;
using monetization::TimerCountDown;
using monetization::Utility;

namespace {

// An empty behaviour gives the routines an owner whose object the tests can switch off.
class Host : public nudge::Behaviour {};

struct DelayedActions : ::testing::Test {
    nudge::Engine engine;
    Host* host = engine.CreateObject("host")->AddComponent<Host>();
    // The added 0.5 rounds to the nearest whole frame, so 2.9 s is 174 frames even if the product
    // falls just short of 174.
    void Run(double seconds) { engine.RunFrames(int(seconds * 60.0 + 0.5), 1.0 / 60.0); }
};

TEST_F(DelayedActions, StartActionWaitsGameTimeAndNeverCallsOnceItsBehaviourIsDeactivated) {
    int calls = 0;
    host->StartRoutine(ActionHelper::StartAction([&calls] { ++calls; }, 3.0f));
    Run(2.9);
    EXPECT_EQ(calls, 0);
    // 174 + 12 frames make 3.1 s, just past the 3 s delay.
    Run(0.2);
    EXPECT_EQ(calls, 1);

    host->StartRoutine(ActionHelper::StartAction([&calls] { ++calls; }, 3.0f));
    Run(1.0);
    // Deactivated 1 s into the delay. The 3 s run after reactivation exceed the 2 s that were
    // left, so a routine that had merely paused would raise calls to 2.
    host->GetObject().SetActive(false);
    Run(3.0);
    host->GetObject().SetActive(true);
    Run(3.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedActions, StartActionPausesWithTheTimeScale) {
    int calls = 0;
    host->StartRoutine(ActionHelper::StartAction([&calls] { ++calls; }, 1.0f));
    // Five seconds of frames at scale 0 add no game time, so the whole 1 s delay still lies ahead
    // when the scale returns to 1.
    nudge::Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_EQ(calls, 0);
    nudge::Time::SetTimeScale(1.0f);
    Run(1.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedActions, RunAfterDelayOnAnInactiveBehaviourNeverCallsBack) {
    int calls = 0;
    host->GetObject().SetActive(false);
    Utility::RunAfterDelay(host, 0.5f, [&calls] { ++calls; });
    EXPECT_EQ(Utility::RunAfterDelayAndReturnCoroutine(host, 0.5f, [&calls] { ++calls; }), 0u);
    host->GetObject().SetActive(true);
    Run(1.0);
    EXPECT_EQ(calls, 0);

    nudge::RoutineId id = Utility::RunAfterDelayAndReturnCoroutine(host, 0.5f, [&calls] { ++calls; });
    ASSERT_NE(id, 0u);
    host->StopRoutine(id);
    // Adding 10 tells the two actions apart: 10 means only this one ran, 11 that the stopped one
    // ran too.
    Utility::RunAfterDelay(host, 0.5f, [&calls] { calls += 10; });
    Run(1.0);
    EXPECT_EQ(calls, 10);
}

TEST_F(DelayedActions, CountdownShowsItsFixedLabelAndHidesItsObjectWhenTimeIsUp) {
    nudge::SceneObject* o = engine.CreateObject("countdown");
    // The object stays inactive until label and seconds are set, because activation is what starts
    // the countdown.
    o->SetActive(false);
    auto* label = o->AddComponent<nudge::Text>();
    auto* timer = o->AddComponent<TimerCountDown>();
    timer->TimerTxt = label;
    timer->SetSeconds(2.0f);
    o->SetActive(true);
    EXPECT_TRUE(timer->TimerOn);
    EXPECT_FLOAT_EQ(timer->TimeLeft, 2.0f);
    EXPECT_EQ(label->GetText(), "Ad in <color=blue> AR</color>");
    Run(1.0);
    EXPECT_TRUE(o->ActiveSelf());
    // About 1 s is left here, and the display adds one to it.
    EXPECT_NEAR(timer->Seconds(), 2.0f, 0.05f) << "display value (TimeLeft + 1) mod 60";
    Run(1.2);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(timer->TimerOn);
    EXPECT_FLOAT_EQ(timer->TimeLeft, 0.0f);
    // Activated again it restarts from the last display value, not from the scene's 2 s.
    float restart = timer->Seconds();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(timer->TimeLeft, restart);
    EXPECT_LT(restart, 1.1f);
}

} // namespace
