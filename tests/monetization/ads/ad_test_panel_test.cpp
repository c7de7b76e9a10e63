// The ad countdown label and the ad test panel: the label's text in tenths, its one request at
// zero and its hiding; the panel's buttons go straight to one network past every gate.
#include "tests/monetization/ads/ad_fixture.h"

#include "engine/ui/text.h"
#include "monetization/ads/ad_test_script.h"
#include "monetization/ads/ad_timer_count_down.h"

namespace ads_test {
namespace {

struct AdPanelTest : AdFixture {
    std::vector<std::string> calls;
    void SetUp() override {
        AdFixture::SetUp();
        AdsManager::SetRecorder([this](std::string_view c) { calls.emplace_back(c); });
    }
    void TearDown() override {
        AdsManager::SetRecorder(nullptr);
        AdFixture::TearDown();
    }
    int Calls(const std::string& c) const { return int(std::count(calls.begin(), calls.end(), c)); }
};

TEST_F(AdPanelTest, CountdownWritesTenthsAsksOnceAtZeroAndHides) {
    Start();
    nudge::SceneObject* o = engine.CreateObject("AdTimer");
    o->SetActive(false);
    nudge::Text* label = o->AddComponent<nudge::Text>();
    auto* timer = o->AddComponent<AdTimerCountDown>();
    timer->TimerTxt = label;
    EXPECT_FLOAT_EQ(timer->Seconds(), 3.0f);
    o->SetActive(true);
    EXPECT_EQ(label->GetText(), "Ad in <color=green>3.0s</color>");
    Frames(30, 0.05); // 1.5 s
    EXPECT_EQ(label->GetText(), "Ad in <color=green>1.5s</color>");
    EXPECT_EQ(Calls("CallInterstitial(level_complete)"), 0);
    Frames(32, 0.05);
    EXPECT_EQ(Calls("CallInterstitial(level_complete)"), 1);
    EXPECT_FALSE(o->ActiveSelf()) << "hidden the frame after the request";
    // Started again without a new duration: it ends at once, asking nothing.
    o->SetActive(true);
    Frames(3, 0.05);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(Calls("CallInterstitial(level_complete)"), 1);
    timer->SetPlacement(AdsPlacement::pause);
    EXPECT_EQ(timer->adsPlacement, AdsPlacement::pause);
}

TEST_F(AdPanelTest, PanelButtonsBypassEveryGateAndLeaveTheManagerAsItWas) {
    Start();
    EnterGameScene();
    nudge::SceneObject* o = engine.CreateObject("AdTestPanel");
    auto* panel = o->AddComponent<AdTestScript>();
    Utility::SetReachabilityOverride("off");
    SetMemoryMb(10);
    design.clear();
    panel->CallInterstitial();
    ASSERT_TRUE(ShowsAd(AdFormat::Interstitial));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Admob);
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_TRUE(ads->canShowAppOpenAd);
    Seconds(2.1);
    CloseAd();
    panel->MaxCallRewarded();
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Max);
    EXPECT_EQ(SimAdScreens::Top()->placement, "test_rv");
    CloseAd();
    // The direct network's medium rectangle (online only): the first press creates the view,
    // the second loads it, a press after the load shows it.
    panel->CallMrec();
    EXPECT_EQ(admob->MrecView(), nullptr);
    Utility::SetReachabilityOverride("on");
    panel->CallMrec();
    EXPECT_NE(admob->MrecView(), nullptr);
    EXPECT_FALSE(admob->IsMrecAdLoaded());
    panel->CallMrec();
    Seconds(1.1);
    EXPECT_TRUE(admob->IsMrecAdLoaded());
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::MREC), nullptr) << "loaded hidden";
    panel->CallMrec();
    const SimBannerView* mrec = SimAdScreens::VisibleBanner(AdFormat::MREC);
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(mrec->width, 300);
    EXPECT_EQ(mrec->height, 250);
    panel->HideMrec();
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::MREC), nullptr);
    panel->MaxCallBanner();
    Frames(2);
    EXPECT_NE(SimAdScreens::VisibleBanner(AdFormat::Banner), nullptr);
    panel->MaxHideBanner();
    panel->HideBanner();
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::Banner), nullptr);
    panel->CallInspector();
    ASSERT_NE(SimAdScreens::Top(), nullptr);
    EXPECT_EQ(SimAdScreens::Top()->kind, SimPageKind::AdInspector);
    EXPECT_TRUE(SimAdScreens::PressClose());
    for (const std::string& d : design)
        EXPECT_TRUE(d.rfind("ads_inter", 0) != 0 && d.rfind("ads_rewarded_tried", 0) != 0)
            << d << ": no gate analytics";
}

} // namespace
} // namespace ads_test
