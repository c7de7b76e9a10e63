// The mediation network over its simulated SDK: bounded retry back-off, the reward handed over
// from the frame update 0.25 s of real time later, the last rewarded callback winning, and the
// banner's readiness query that shows it.
#include "tests/monetization/ads/ad_fixture.h"

namespace ads_test {
namespace {

struct MaxNetworkTest : AdFixture {
    std::vector<double> ChangeTimes(const int& counter, double seconds) {
        std::vector<double> at;
        int last = counter;
        for (double t = 0; t < seconds; t += 0.05) {
            Frames(1, 0.05);
            if (counter != last) {
                at.push_back(nudge::Time::GameTime());
                last = counter;
            }
        }
        return at;
    }
};

TEST_F(MaxNetworkTest, SevenRetriesThenNoneUntilALoadSucceeds) {
    SimProfile::Current().max.interstitial.fillRate = 0.0;
    SimProfile::Current().max.interstitial.loadSeconds = 0.0;
    SimProfile::Current().max.rewarded.fillRate = 1.0;
    Build();
    const std::vector<double> at = ChangeTimes(max->interAdRetryAttempt, 300.0);
    // The count goes 1..7: the first failure and six retries; the seventh retry fails once more
    // at 64 s and is the last.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64};
    ASSERT_EQ(at.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.11) << i;
    EXPECT_EQ(max->interAdRetryAttempt, 7);
    EXPECT_EQ(MaxSdk::LoadRequests(), 1 + 1 + 7) << "the rewarded load, the interstitial load and seven retries";
    EXPECT_FALSE(max->IsInterstitialAdLoaded());
    // The next explicit load that succeeds resets the count.
    SimProfile::Current().max.interstitial.fillRate = 1.0;
    max->LoadInterstitialAd();
    Frames(2);
    EXPECT_EQ(max->interAdRetryAttempt, 0);
    EXPECT_TRUE(max->IsInterstitialAdLoaded());
}

TEST_F(MaxNetworkTest, TheRewardReachesTheCallerAQuarterSecondOfRealTimeAfterTheFrameEvenWhenPaused) {
    Start();
    ASSERT_TRUE(max->IsRewardedAdLoaded());
    nudge::Time::SetTimeScale(0.0001f);
    std::vector<bool> answers;
    max->ShowRewardedAd("rv_level_skip", [&](bool ok) { answers.push_back(ok); });
    Seconds(4.9);
    // Find the frame of the reward, then the one of the callback.
    double granted = -1.0, called = -1.0;
    for (int i = 0; i < 40 && called < 0.0; ++i) {
        Frames(1, 0.05);
        if (granted < 0.0 && SimAdScreens::Top() && SimAdScreens::Top()->rewardGranted) granted = AdClock::Now();
        if (!answers.empty()) called = AdClock::Now();
    }
    ASSERT_GE(granted, 0.0);
    ASSERT_GE(called, 0.0);
    EXPECT_GE(called - granted, 0.25);
    EXPECT_LE(called - granted, 0.36);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(max->actionToCallOnRewardedAdReceivedReward);
}

TEST_F(MaxNetworkTest, OnlyTheLastOfTwoRewardedShowsIsCalledBack) {
    Start();
    std::vector<std::string> calls;
    max->ShowRewardedAd("first", [&](bool) { calls.push_back("first"); });
    max->ShowRewardedAd("second", [&](bool) { calls.push_back("second"); }); // nothing left to show
    Frames(2);
    EXPECT_EQ(CountDesign("ads_rewarded_display_failed:MaxAdNetwork"), 1);
    Seconds(6.0);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(MaxNetworkTest, AskingForANotYetLoadedBannerShowsItAndSaysSoEachTime) {
    SimProfile::Current().max.banner.loadSeconds = 10.0;
    Start();
    ASSERT_FALSE(max->isBannerLoaded);
    EXPECT_FALSE(max->IsBannerAdLoaded());
    EXPECT_FALSE(max->IsBannerAdLoaded());
    EXPECT_EQ(CountDesign("ads_banner_shown:MaxAdNetwork"), 2);
    Seconds(6.0);
    EXPECT_TRUE(max->isBannerLoaded);
    EXPECT_TRUE(max->initComplete);
    const SimBannerView* v = SimAdScreens::VisibleBanner(AdFormat::Banner);
    ASSERT_NE(v, nullptr) << "visible as soon as it loaded";
    EXPECT_EQ(v->sdk, SimSdk::Max);
    EXPECT_TRUE(v->whiteBackground);
    EXPECT_TRUE(max->IsBannerAdLoaded());
    EXPECT_EQ(CountDesign("ads_banner_shown:MaxAdNetwork"), 2);
}

TEST_F(MaxNetworkTest, AFailedStartLeavesTheManagerOnTheDirectNetwork) {
    RemoteConfig::interstitialAdDelay = 0;
    SimProfile::Current().max.initSuccess = false;
    Start();
    EXPECT_TRUE(ads->isMaxAvailable);
    EXPECT_FALSE(ads->isMaxInitialized);
    EXPECT_EQ(CountLog("Max:>>>>Max Init Success<<<<"), 1) << "the line is written whatever the result";
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, nullptr, false));
    ASSERT_TRUE(ShowsAd(AdFormat::Interstitial));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Admob);
    EXPECT_EQ(CountDesign("ads_inter_failed:MaxAdNetwork"), 1);
    EXPECT_EQ(CountDesign("ads_interstitial_shown:pause:AdmobAdNetwork"), 1);
}

} // namespace
} // namespace ads_test
