// The ad manager's entry point: finding the manager, and serving requests before any network
// is connected (continuations, the interstitial gate, rewarded answers, the time scale).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/content/type_registry.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/ads_types.h"

using monetization::AdsManager;
using monetization::AdsPlacement;

namespace {

struct AdsManagerTest : ::testing::Test {
    nudge::Engine engine;
    std::vector<std::string> calls;
    void SetUp() override {
        AdsManager::SetRecorder([this](std::string_view c) { calls.push_back(std::string(c)); });
    }
    void TearDown() override { AdsManager::SetRecorder(nullptr); }
};

TEST_F(AdsManagerTest, InstanceIsNoneWithoutAManagerAndFoundWhenThereIsOne) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    nudge::SceneObject* o = engine.CreateObject("Ads");
    auto* ads = o->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(o->SceneIndex(), -1); // kept across scene loads
    o->DestroyImmediate();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, InterstitialGateAndContinuation) {
    auto* ads = engine.CreateObject("Ads")->AddComponent<AdsManager>();
    int ran = 0;
    // Nothing can show: refused, continuation not run.
    EXPECT_FALSE(ads->CallInterstitial(
        AdsPlacement::pause, [&] { ++ran; }, false));
    EXPECT_EQ(ran, 0);
    ads->interstitialsReady = true;
    EXPECT_TRUE(ads->CallInterstitial(
        AdsPlacement::level_complete, [&] { ++ran; }, true));
    EXPECT_FALSE(ads->canShowInterstitial);
    // A second request while one is up is refused without its continuation.
    EXPECT_FALSE(ads->CallInterstitial(
        AdsPlacement::level_back, [&] { ran += 10; }, false));
    nudge::Time::SetTimeScale(0.0001f);
    ads->OnInterstitialClosed();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    ads->OnInterstitialClosed(); // a second close has nothing left to run
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(calls.front(), "CallInterstitial(pause)");
    EXPECT_EQ(calls[1], "CallInterstitial(level_complete)");
}

TEST_F(AdsManagerTest, RewardedAnswersAndMediumRectangles) {
    auto* ads = engine.CreateObject("Ads")->AddComponent<AdsManager>();
    std::vector<bool> answers;
    ads->ShowRewardedAd("rv_level_hint", [&](bool ok) { answers.push_back(ok); });
    ads->grantRewards = true;
    ads->ShowRewardedAd("rv_level_skip", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    ads->ShowMRec("mrec_home");
    EXPECT_TRUE(ads->isMrecShowing);
    ads->HideMRec("mrec_home");
    EXPECT_FALSE(ads->isMrecShowing);
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowRewardedAd(rv_level_hint)", "ShowRewardedAd(rv_level_skip)",
                                               "ShowMRec(mrec_home)", "HideMRec(mrec_home)"}));
}

TEST_F(AdsManagerTest, RegisteredForTheLoadingSceneFile) {
    monetization::RegisterAdsTypes();
    const nudge::TypeInfo* t = nudge::TypeRegistry::Find("AdsManager");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->FindField("grantRewards"), nullptr);
    EXPECT_NE(t->FindOperation("RefreshBannerAd"), nullptr);
}

} // namespace
