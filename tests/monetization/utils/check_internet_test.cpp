// The no-internet blocker: checks every 5 s of game time while the remote switch is on, freezes
// the game behind its overlay when the network is gone, and resumes only through try again.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/check_internet.h"
#include "monetization/utils/utility.h"

using monetization::CheckInternet;
using monetization::RemoteConfig;
using monetization::Utility;

namespace {

struct CheckInternetTest : ::testing::Test {
    nudge::Engine engine;
    nudge::SceneObject* overlay = nullptr;
    nudge::Button* tryAgain = nullptr;

    void SetUp() override {
        Utility::SetReachabilityOverride("on");
        overlay = engine.CreateObject("NoInternet");
        tryAgain = engine.CreateObject("TryAgain", overlay)->AddComponent<nudge::Button>();
        overlay->SetActive(false);
    }
    void TearDown() override {
        Utility::SetReachabilityOverride("");
        RemoteConfig::ResetToInitialValues();
    }
    CheckInternet* AddBlocker() {
        auto* c = engine.CreateObject("Checker")->AddComponent<CheckInternet>();
        c->internetNotAvailableCanvas = overlay;
        c->tryAgainButton = tryAgain;
        // Fields are set after activation here, as content sets them before it: re-activate.
        c->GetObject().SetActive(false);
        c->GetObject().SetActive(true);
        return c;
    }
    void Run(double seconds) { engine.RunFrames(int(seconds * 60.0 + 0.5), 1.0 / 60.0); }
};

TEST_F(CheckInternetTest, LosingTheNetworkFreezesWithinFiveSecondsAndOnlyTryAgainResumes) {
    RemoteConfig::enableNoInternet = true;
    nudge::Time::SetTimeScale(0.0f); // a frozen game is set going by the blocker's start
    AddBlocker();
    Run(0.1);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(overlay->ActiveSelf());

    Run(2.0);
    Utility::SetReachabilityOverride("off");
    Run(3.2);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 0.0f);

    // The network comes back: nothing changes until the button is pressed.
    Utility::SetReachabilityOverride("on");
    Run(10.0);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 0.0f);

    tryAgain->OnClick().Invoke();
    Run(0.1);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);

    // Still unreachable when trying again: frozen again at once.
    Utility::SetReachabilityOverride("off");
    Run(5.1);
    ASSERT_TRUE(overlay->ActiveSelf());
    tryAgain->OnClick().Invoke();
    Run(0.1);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 0.0f);
}

TEST_F(CheckInternetTest, WithTheSwitchOffItNeverChecksButTryAgainStillWorks) {
    Utility::SetReachabilityOverride("off");
    AddBlocker();
    Run(12.0);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    tryAgain->OnClick().Invoke();
    Run(0.1);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 0.0f);
}

} // namespace
