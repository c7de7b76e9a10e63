// The direct network over its simulated SDK: retry back-off without a limit, the rewarded ad's
// two close reports, the four-hour app-open rule, the banner in the loading scene and the
// collapsible extra, the consent flow of AdMob-only mode, and revenue of paid impressions.
#include "tests/monetization/ads/ad_fixture.h"

#include "monetization/ads/sim/admob_banner_view.h"
#include "monetization/ads/sim/sim_ad_host.h"

namespace ads_test {
namespace {

// The 300 MB set here keeps the manager from starting the mediation network, so what these tests
// see comes from the direct network alone. Despite its name, closes collects every event name the
// observer receives, in order, banner loads included; Closes() then picks out the ad-closed
// reports.
struct AdmobNetworkTest : AdFixture {
    std::vector<std::string> closes;
    void SetUp() override {
        AdFixture::SetUp();
        SetMemoryMb(300); // above the show threshold, below the mediation threshold: AdMob only
        AdEvents::SetObserver([this](std::string_view e) { closes.emplace_back(e); });
    }
    void TearDown() override {
        // The observer's lambda holds this fixture, so it is removed before the base class takes
        // the rest down; an event raised later would otherwise write into a dead object.
        AdEvents::SetObserver(nullptr);
        AdFixture::TearDown();
    }
    /// Game-time seconds between consecutive changes of a retry counter while time runs.
    /// Game-time seconds between consecutive changes of a retry counter while time runs.
    std::vector<double> RetryGaps(const int& attempt, double seconds) {
        std::vector<double> at;
        // attempt is a reference to the network's live counter, so each pass of the loop reads its
        // current value; a copy would never change and no gap would be found.
        int last = attempt;
        // Changes are noticed only at 0.05 s steps, so a measured gap can be off by about a frame
        // at either end. That is why callers compare with a tolerance of 0.11.
        for (double t = 0; t < seconds; t += 0.05) {
            Frames(1, 0.05);
            if (attempt != last) {
                at.push_back(nudge::Time::GameTime());
                last = attempt;
            }
        }
        std::vector<double> gaps;
        // Gaps lie between changes, so nine changes give eight gaps, and none or one gives an
        // empty list. The wait before the first change is not reported.
        for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
        return gaps;
    }
    int Closes() const { return int(std::count(closes.begin(), closes.end(), "OnAdmobAdClosed")); }
};

TEST_F(AdmobNetworkTest, FailedLoadsRetryWithDoublingDelaysCappedAtSixtyFourSecondsWithoutEnd) {
    SimProfile::Current().admob.interstitial.fillRate = 0.0;
    // With no load time, a failure follows its request almost at once, and the measured gaps are
    // the retry delays alone.
    SimProfile::Current().admob.interstitial.loadSeconds = 0.0;
    Build();
    // The eight expected delays add up to 254 s, and another 64 s would end near 318 s, so a 265 s
    // window holds exactly nine failures.
    const std::vector<double> gaps = RetryGaps(admob->_retryInterstitialAttempt, 265.0);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 64};
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.11) << i;
    EXPECT_EQ(admob->_retryInterstitialAttempt, 9);
    // Doubling without the cap would give 2^40 seconds here, so this checks that a large attempt
    // number still ends at the cap.
    EXPECT_DOUBLE_EQ(AdmobAdNetwork::RetryDelay(40), 64.0);
    // One success sets the count back.
    SimProfile::Current().admob.interstitial.fillRate = 1.0;
    // The ninth failure came about 254 s in and the window ended at 265 s, so the pending retry is
    // some 53 s away; 65 s is enough to reach it.
    Seconds(65.0);
    EXPECT_EQ(admob->_retryInterstitialAttempt, 0);
    EXPECT_TRUE(admob->IsInterstitialAdLoaded());
}

TEST_F(AdmobNetworkTest, RewardedFailuresAreLoggedAndRetried) {
    SimProfile::Current().admob.rewarded.fillRate = 0.0;
    Start();
    EXPECT_EQ(CountLog("Rewarded ad failed to load an ad with error : Code 3: no fill"), 1);
    EXPECT_EQ(admob->_retryRewardedAttempt, 1);
    // The first retry is due 2 s after the first failure, so it falls within this wait. The one
    // after it is 4 s later still, which keeps the count at exactly 2.
    Seconds(2.5);
    EXPECT_EQ(admob->_retryRewardedAttempt, 2);
}

TEST_F(AdmobNetworkTest, ARewardedAdReportsItsEndTwiceAndCallsBackOnce) {
    Start();
    std::vector<bool> answers;
    ads->ShowRewardedAd("rv_level_hint", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    EXPECT_EQ(CountDesign("ads_rewarded_tried:AdmobOnly"), 1);
    // The two log lines show the manager asking the mediation network first and turning to the
    // direct one only after a no.
    EXPECT_EQ(CountLog("IsMaxRewardedAdLoaded False"), 1);
    EXPECT_EQ(CountLog("IsAdmobRewardedAdLoaded True"), 1);
    // Long enough for the reward but with the ad still open, so the answer below is shown to come
    // from the reward and not from the close.
    Seconds(5.1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Closes(), 1) << "the reward reports an end";
    EXPECT_EQ(CountDesign("ads_rewarded_shown:rv_level_hint:AdmobOnly"), 1);
    CloseAd();
    EXPECT_EQ(Closes(), 2) << "and the close another";
    // The second end report must not reach the caller again, or one ad would pay out twice.
    EXPECT_EQ(answers, std::vector<bool>{true});
    Seconds(1.5);
    EXPECT_TRUE(admob->IsRewardedAdLoaded()) << "reloaded after the close";
}

TEST_F(AdmobNetworkTest, AnInterstitialThatFailsToShowReportsAnEndSoTheGameGoesOn) {
    RemoteConfig::interstitialAdDelay = 0;
    SimProfile::Current().admob.interstitial.showFailureRate = 1.0;
    Start();
    int ran = 0;
    // The call returns true because a loaded ad was handed over for showing; the failure to
    // display becomes known only afterwards.
    ASSERT_TRUE(ads->CallInterstitial(
        AdsPlacement::level_selection, [&] { ++ran; }, false));
    // A few frames are far less than the manager's sixty-second guard, so the continuation can
    // only have been run by the failure's end report.
    Frames(3);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads->canShowInterstitial) << "the end report reopens the gate";
    EXPECT_EQ(CountDesign("ads_inter_display_failed:AdmobAdNetwork"), 1);
}

TEST_F(AdmobNetworkTest, AppOpenAdsAreShownUpToFourHoursAfterTheirLoad) {
    Start();
    ASSERT_TRUE(admob->IsAdAvailable());
    // 3 h 59 min is 14340 s, one minute inside the limit of 14400 s.
    AdClock::Skip(3 * 3600 + 59 * 60);
    EXPECT_TRUE(ads->IsAppOpenLoaded());
    ads->ShowAppOpenAd();
    Frames(3);
    EXPECT_FALSE(ShowsAd(AdFormat::AppOpen)) << "0.25 s later";
    Seconds(0.3);
    ASSERT_TRUE(ShowsAd(AdFormat::AppOpen));
    EXPECT_TRUE(admob->isShowingAppOpenAd);
    Seconds(2.1);
    CloseAd();
    EXPECT_FALSE(admob->isShowingAppOpenAd);
    Seconds(1.5);
    ASSERT_TRUE(admob->IsAdAvailable()) << "a closed app-open ad is replaced";
    // The age counts from the replacement's load, which happened during the wait above, so 0.01 s
    // over four hours is past the limit whenever in that wait it loaded.
    AdClock::Skip(4 * 3600 + 0.01);
    EXPECT_FALSE(admob->IsAdAvailable());
    // Asked of the network directly, so the refusal comes from its own age check and not from a
    // gate of the manager.
    admob->ShowAppOpen();
    Seconds(2.0);
    EXPECT_EQ(SimAdScreens::PageCount(), 0u);
    EXPECT_FALSE(admob->IsAdAvailable()) << "an old ad is not reloaded by a show request";
}

TEST_F(AdmobNetworkTest, AppOpenOnReturnNeedsTheRemoteSwitch) {
    Start();
    // Losing and regaining focus stands for leaving the app and coming back. The same pair is
    // repeated below with only the remote switch changed, so the switch alone explains the
    // different outcome.
    nudge::AppFocus::Notify(false);
    nudge::AppFocus::Notify(true);
    Seconds(0.5);
    EXPECT_EQ(SimAdScreens::PageCount(), 0u);
    RemoteConfig::enableAppOpen = true;
    nudge::AppFocus::Notify(false);
    nudge::AppFocus::Notify(true);
    Seconds(0.5);
    EXPECT_TRUE(ShowsAd(AdFormat::AppOpen));
}

TEST_F(AdmobNetworkTest, TheBannerLoadedInTheLoadingSceneWaitsHiddenForTheGameScene) {
    Start();
    ASSERT_TRUE(admob->isBannerLoaded);
    EXPECT_TRUE(admob->initComplete);
    EXPECT_EQ(Closes(), 0);
    EXPECT_EQ(std::count(closes.begin(), closes.end(), "OnAdmobBannerLoaded"), 1);
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::Banner), nullptr) << "hidden in the loading scene";
    EXPECT_FALSE(ads->canShowBanner);
    EnterGameScene();
    EXPECT_TRUE(ads->canShowBanner);
    Seconds(1.1); // the first refresh comes 1 s later
    const SimBannerView* v = SimAdScreens::VisibleBanner(AdFormat::Banner);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->sdk, SimSdk::Admob);
    EXPECT_EQ(v->width, 320);
    EXPECT_EQ(v->height, 50);
    EXPECT_EQ(CountDesign("ads_banner_success:AdmobOnly"), 1);
    // Hiding lasts only until the next repeating refresh, which shows the banner again without a
    // new call from the game.
    ads->HideBanner();
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::Banner), nullptr);
    Seconds(10.0);
    EXPECT_NE(SimAdScreens::VisibleBanner(AdFormat::Banner), nullptr) << "refreshed every 10 s";
}

TEST_F(AdmobNetworkTest, CollapsibleBannersCarryTheExtraOnEveryRequest) {
    // Set before the start, because the banner is requested while starting and the extra is part
    // of that request.
    RemoteConfig::enableCollapsibleBanner = true;
    Start();
    ASSERT_NE(admob->BannerView(), nullptr);
    EXPECT_EQ(admob->BannerView()->LastRequest().extras.at("collapsible"), "bottom");
    EXPECT_EQ(CountLog("_[Admob]_: collapsible banner bottom"), 1);
    EnterGameScene();
    // Twelve seconds cover both the first refresh at 1 s and a repeat 10 s later, so a count of
    // zero means neither was scheduled.
    Seconds(12.0);
    EXPECT_EQ(CountDesign("ads_banner_tried:AdmobOnly"), 0) << "no repeating refresh with the collapsible banner";
    // The next load after a click carries the extra too.
    admob->BannerView()->Click();
    // No frame runs between the click and these checks: the click itself clears the loaded flag
    // and sends the new request.
    EXPECT_FALSE(admob->isBannerLoaded);
    EXPECT_FALSE(admob->IsBannerAdLoaded());
    EXPECT_EQ(admob->BannerView()->LastRequest().extras.at("collapsible"), "bottom");
    EXPECT_EQ(CountLog("_[Admob]_: collapsible banner bottom"), 2);
}

TEST_F(AdmobNetworkTest, ConsentIsAskedBeforeTheSdkStartsInAdmobOnlyMode) {
    SimProfile::Current().consent.status = "Required";
    Build();
    Seconds(3.0);
    const SimFullScreenPage* form = SimAdScreens::Top();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->kind, SimPageKind::ConsentForm);
    EXPECT_EQ(AdmobSdk::LastConsentRequest().debugGeography, "EEA");
    EXPECT_EQ(AdmobSdk::LastConsentRequest().testDeviceHashedIds.size(), 1u);
    EXPECT_FALSE(AdmobSdk::IsInitialized()) << "no ad loads before the answer";
    EXPECT_FALSE(admob->IsAdAvailable());
    EXPECT_EQ(CountLog("_[Admob]_: OnConsentInfoUpdated.ConsentStatus: Required"), 1);
    EXPECT_EQ(CountLog("_[Admob]_: OnConsentInfoUpdated.IsConsentFormAvailable: True"), 1);
    // The answer releases the rest of the chain: the form is dismissed, the SDK starts, and only
    // then do the ads load. The wait that follows has to cover all of it.
    ASSERT_TRUE(SimAdScreens::AnswerConsent(true));
    Seconds(5.0);
    EXPECT_EQ(CountLog("_[Admob]_: OnFormDismissed() "), 1);
    EXPECT_EQ(CountLog("_[Admob]_: InitAdmob "), 1);
    EXPECT_TRUE(AdmobSdk::IsInitialized());
    EXPECT_TRUE(admob->IsAdAvailable());
    EXPECT_TRUE(admob->IsInterstitialAdLoaded());
}

TEST_F(AdmobNetworkTest, ConsentFailuresLeaveTheSdkUnstarted) {
    struct Case {
        const char* name;
        bool updateError, formAvailable, formLoadError;
        // Null where the case writes no error line; that row then checks only that the SDK stays
        // unstarted and no page is open.
        const char* errorLine;
    } cases[] = {
        {"update error", true, true, false, "Consent information update failed (simulated)"},
        {"no form", false, false, false, nullptr},
        {"form load error", false, true, true, "Consent form could not be loaded (simulated)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scheduler, the screens and the SDK are shared static state, so each case clears
        // them; a form or callback left from the previous row would otherwise spoil the next.
        SimScheduler::Clear();
        SimAdScreens::Clear();
        AdmobSdk::Reset();
        logLines.clear();
        // Back to the defaults first, so a consent setting from the previous row cannot carry
        // over.
        SimProfile::Current().consent = {};
        SimProfile::Current().consent.status = "Required";
        SimProfile::Current().consent.updateError = c.updateError;
        SimProfile::Current().consent.formAvailable = c.formAvailable;
        SimProfile::Current().consent.formLoadError = c.formLoadError;
        nudge::SceneObject* o = engine.CreateObject(std::string("Admob ") + c.name);
        o->AddComponent<SimAdHost>(); // pumps the simulated SDK
        auto* n = o->AddComponent<AdmobAdNetwork>();
        // There is no manager in this test to choose the mode, so it is set by hand, and before
        // Initialize, which starts the consent flow.
        n->isAdmobOnly = true;
        n->Initialize();
        Seconds(3.0);
        EXPECT_FALSE(AdmobSdk::IsInitialized());
        EXPECT_EQ(SimAdScreens::PageCount(), 0u);
        if (c.errorLine) {
            EXPECT_EQ(CountLog(c.errorLine), 1);
        }
        n->GetObject().DestroyImmediate();
    }
}

TEST_F(AdmobNetworkTest, PaidImpressionsReachRevenueWithTheirFormat) {
    RemoteConfig::interstitialAdDelay = 0;
    SimProfile::Current().admob.interstitial.revenue = 1.25;
    SimProfile::Current().currency = "EUR";
    Start();
    // Drops anything recorded while starting, so that front() below is the line of this
    // interstitial.
    revenue.clear();
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, nullptr, false));
    Frames(3);
    ASSERT_FALSE(revenue.empty());
    const std::string& line = revenue.front();
    EXPECT_NE(line.find("\"ad_format\":\"Admob_Interstitial\""), std::string::npos) << line;
    // The expected unit is read from the network itself, so the check holds whichever unit id is
    // configured.
    EXPECT_NE(line.find("\"ad_unit_name\":\"" + admob->INTER_AD_UNIT_ID + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"value\":1.25"), std::string::npos) << line;
    EXPECT_NE(line.find("\"currency\":\"EUR\""), std::string::npos) << line;
}

} // namespace
} // namespace ads_test
