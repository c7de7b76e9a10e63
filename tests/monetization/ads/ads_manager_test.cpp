// The ad manager through its two simulated networks: which network serves, the gates (internet,
// memory with a fake memory file, level, pacing), the continuation of an interstitial (none
// ready, closed, never closed), rewarded answers, the time scale and app-open permission.
#include "tests/monetization/ads/ad_fixture.h"

#include "engine/content/type_registry.h"
#include "engine/device/device.h"
#include "monetization/ads/ads_types.h"
#include "tools/global_prefs/global_prefs.h"

namespace ads_test {
namespace {

using vandrel::tools::GlobalPrefs;

// ran counts how often a continuation was run, over all the actions Count() has handed out in a
// test. The actions hold this fixture by pointer and are valid only while it lives. Most tests set
// interstitialAdDelay to 0 to take the pacing gate out of the way, so that the gate under test is
// the one that decides.
struct AdsManagerTest : AdFixture {
    int ran = 0;
    AdsManager::Action Count() {
        return [this] { ++ran; };
    }
};

TEST_F(AdsManagerTest, InstanceIsNoneWithoutAManagerAndFoundWhenThereIsOne) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    Build();
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(ads->GetObject().SceneIndex(), -1); // kept across scene loads
    EXPECT_EQ(max->GetObject().Parent(), &ads->GetObject()) << "the networks live under the manager";
    // The lookup must give null after this and not the destroyed manager. The fixture's ads
    // pointer is stale from here on, so nothing below may use it.
    ads->GetObject().DestroyImmediate();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, EnoughMemoryStartsTheMediationNetworkAndItServesFirst) {
    RemoteConfig::interstitialAdDelay = 0;
    Start();
    // Two separate states: available means memory allowed the mediation network to be chosen,
    // initialized means its SDK reported a successful start. The first can be true without the
    // second.
    EXPECT_TRUE(ads->isMaxAvailable);
    EXPECT_TRUE(ads->isMaxInitialized);
    EXPECT_FALSE(admob->isAdmobOnly);
    EXPECT_EQ(CountLog("Max:>>>>Max Init Success<<<<"), 1);
    EXPECT_EQ(MaxSdk::DebuggerOpens(), nudge::Device::IsDebugBuild() ? 1 : 0) << "debug builds open the debugger";
    // Both networks hold a loaded ad, so the mediation network serving below is a matter of order
    // and not of the other having nothing.
    ASSERT_TRUE(ads->IsMaxInterAdLoaded());
    ASSERT_TRUE(ads->IsAdmobInterAdLoaded());
    EXPECT_TRUE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    Frames(2);
    ASSERT_TRUE(ShowsAd(AdFormat::Interstitial));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Max);
    EXPECT_EQ(SimAdScreens::Top()->placement, "pause");
    EXPECT_EQ(CountDesign("ads_inter_tried:MaxAndAdmob"), 1);
    EXPECT_EQ(CountDesign("ads_inter_success:MaxAdNetwork"), 1);
    EXPECT_EQ(CountDesign("ads_interstitial_shown:pause:MaxAdNetwork"), 1);
    // The ad is on screen but still open; the continuation has to wait for the close, or the game
    // would go on underneath it.
    EXPECT_EQ(ran, 0);
    Seconds(2.5);
    EXPECT_TRUE(CloseAd());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_EQ(CountLog("Unskippable Interstitial Ad Info: SimulatedNetwork"), 1);
}

TEST_F(AdsManagerTest, MemoryAtTheStartThresholdLeavesTheDirectNetworkAlone) {
    SetMemoryMb(400); // exactly the threshold: strictly more is needed
    RemoteConfig::interstitialAdDelay = 0;
    Start();
    EXPECT_FALSE(ads->isMaxAvailable);
    EXPECT_FALSE(MaxSdk::IsInitialized()) << "the mediation SDK is never started";
    EXPECT_TRUE(admob->isAdmobOnly);
    EXPECT_TRUE(ads->CallInterstitial(AdsPlacement::level_back, Count(), false));
    Frames(2);
    ASSERT_TRUE(ShowsAd(AdFormat::Interstitial));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Admob);
    EXPECT_EQ(CountDesign("ads_inter_tried:AdmobOnly"), 1);
    EXPECT_EQ(CountDesign("ads_interstitial_shown:level_back:AdmobOnly"), 1);
    Seconds(2.5);
    EXPECT_TRUE(CloseAd());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CountLog("Unskippable Interstitial Ad Info: admob"), 1);
}

TEST_F(AdsManagerTest, MemoryGateBlocksAtExactlyTheShowThreshold) {
    RemoteConfig::interstitialAdDelay = 0;
    Start();
    // The limits are in kilobytes around 100 MB. 102400 KB is exactly 100 MB and refused; 103423
    // KB is one short of 101 MB and still refused; 103424 KB is 101 MB and allowed. The gate
    // therefore opens only at the next whole megabyte above the threshold.
    struct Case {
        int64_t kb;
        bool allowed;
    } cases[] = {{100 * 1024, false}, {101 * 1024 - 1, false}, {101 * 1024, true}};
    for (const Case& c : cases) {
        SetMemoryKb(c.kb);
        SCOPED_TRACE(c.kb);
        EXPECT_EQ(ads->IsInterCanBeSeenAfterLastInter(), c.allowed);
        std::vector<bool> answers;
        ads->ShowRewardedAd("rv_level_hint", [&](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(SimAdScreens::Top() != nullptr, c.allowed) << "a refused rewarded request shows nothing";
        EXPECT_TRUE(answers.empty()) << "and never calls back";
        if (c.allowed) {
            // Only the allowed row, the last one, puts an ad on screen. It is closed before the
            // reward, so answers stays empty here for a different reason than in the refused rows.
            SimAdScreens::PressClose(); // skipped: no reward
            Frames(3);
            EXPECT_TRUE(answers.empty());
        } else {
            EXPECT_FALSE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
        }
    }
    EXPECT_EQ(ran, 0) << "refused interstitials never run their continuation";
}

TEST_F(AdsManagerTest, LevelGateFollowsAdStartLevel) {
    RemoteConfig::interstitialAdDelay = 0;
    RemoteConfig::adStartLevel = 3;
    Start();
    // Level 3 has to come last: its interstitial is accepted and stays open, which shuts the gate
    // for any later request.
    for (int level : {0, 1, 2, 3}) {
        GlobalPrefs::SetCurrentLevel(level);
        EXPECT_EQ(ads->CanShowAdInThisLevel(), level == 3) << level;
        EXPECT_EQ(ads->CallInterstitial(AdsPlacement::level_complete, Count(), false), level == 3) << level;
    }
    // Levels 0 to 2 were refused and the ad of level 3 was never closed, so no continuation has
    // run in either case.
    EXPECT_EQ(ran, 0);
}

TEST_F(AdsManagerTest, OfflineRequestsAreRefusedWithoutTheirCallbacks) {
    RemoteConfig::interstitialAdDelay = 0;
    Start();
    // Switched off only after the start, so the ads are already loaded and the missing connection
    // is the one reason to refuse.
    Utility::SetReachabilityOverride("off");
    std::vector<bool> answers;
    EXPECT_FALSE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    ads->ShowRewardedAd("rv_level_skip", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(SimAdScreens::PageCount(), 0u);
}

TEST_F(AdsManagerTest, FirstInterstitialWaitsForTheDelayFromInitialization) {
    RemoteConfig::interstitialAdDelay = 30;
    Start(); // 6 s after initialization
    EXPECT_FALSE(ads->CallInterstitial(AdsPlacement::level_complete, Count(), true));
    // The refused call still updates the elapsed time, measured from initialization because no
    // interstitial has been shown yet.
    EXPECT_NEAR(ads->timePassedSinceLastInter, 6.0, 0.2);
    // 6 s and 23 s make about 29 s, just under the delay of 30; the further 1.5 s below brings it
    // to about 30.5 s and the request passes.
    Seconds(23.0);
    EXPECT_FALSE(ads->IsInterCanBeSeenAfterLastInter());
    Seconds(1.5);
    // isQuickAd changes nothing: the same delay applies.
    EXPECT_TRUE(ads->CallInterstitial(AdsPlacement::level_complete, Count(), true));
    EXPECT_EQ(ran, 0);
}

TEST_F(AdsManagerTest, NothingReadyRunsTheContinuationAtOnce) {
    RemoteConfig::interstitialAdDelay = 0;
    // Both networks must be without an ad, because the manager tries the direct one when the
    // mediation one has nothing.
    SimProfile::Current().admob.interstitial.fillRate = 0.0;
    SimProfile::Current().max.interstitial.fillRate = 0.0;
    Start();
    // False is returned here as for a refused request, but the continuation does run. The return
    // value alone therefore does not tell a caller whether its action was executed.
    EXPECT_FALSE(ads->CallInterstitial(AdsPlacement::settings_close, Count(), false));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_EQ(CountDesign("ads_inter_tried:MaxAndAdmob"), 1) << "tried, then nothing to show";
}

TEST_F(AdsManagerTest, ANeverClosingAdRunsTheContinuationAfterSixtySecondsAndKeepsTheGateShut) {
    RemoteConfig::interstitialAdDelay = 0;
    // Set for both networks, so the ad cannot be closed whichever of them serves.
    SimProfile::Current().max.interstitial.closes = false;
    SimProfile::Current().admob.interstitial.closes = false;
    Start();
    nudge::Time::SetTimeScale(0.0001f); // the guard counts real time
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    // Stops half a second before the guard is due; the next second crosses it. On game time,
    // slowed to 0.0001, sixty seconds would count as 0.006 s and the guard would not fire here.
    Seconds(59.5);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(SimAdScreens::CloseAvailable()) << "the ad offers no close";
    Seconds(1.0);
    EXPECT_EQ(ran, 1);
    // The guard only lets the game go on. The ad has not reported its close, so the gate stays
    // shut and the next request is refused without running its action.
    EXPECT_FALSE(ads->canShowInterstitial);
    EXPECT_FALSE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    EXPECT_EQ(ran, 1);
    Seconds(120.0);
    EXPECT_EQ(ran, 1) << "the guard runs once";
    // A later close of any full-screen ad reopens the gate.
    ads->OnInterstitialClosed();
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
}

TEST_F(AdsManagerTest, ClosedAdResetsTheTimeScaleAndReopensAppOpenThreeSecondsLater) {
    RemoteConfig::interstitialAdDelay = 0;
    Start();
    EXPECT_TRUE(ads->canShowAppOpenAd);
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    // Showing an interstitial withdraws the app-open permission at once, so an app-open ad cannot
    // come up on top of it.
    EXPECT_FALSE(ads->canShowAppOpenAd);
    nudge::Time::SetTimeScale(0.0001f); // the pause screen
    Seconds(2.5);
    CloseAd();
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ran, 1);
    // The close gives back the time scale and the continuation immediately, but not this
    // permission; the 3.2 s below get past its three-second wait.
    EXPECT_FALSE(ads->canShowAppOpenAd);
    Seconds(3.2);
    EXPECT_TRUE(ads->canShowAppOpenAd);
}

TEST_F(AdsManagerTest, MediationDisplayFailureRunsTheContinuationButLeavesTheGate) {
    RemoteConfig::interstitialAdDelay = 0;
    SimProfile::Current().max.interstitial.showFailureRate = 1.0;
    Start();
    // Taken before the request, to show that an ad which never appeared does not restart the
    // pacing delay.
    const double stamp = ads->lastDisplayInterstitialTime;
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    Frames(3);
    EXPECT_EQ(ran, 1);
    // Unlike the direct network, whose failure report reopens the gate, a display failure here
    // leaves it shut although the continuation has run.
    EXPECT_FALSE(ads->canShowInterstitial);
    EXPECT_DOUBLE_EQ(ads->lastDisplayInterstitialTime, stamp);
    EXPECT_EQ(CountDesign("ads_inter_display_failed:MaxAdNetwork"), 1);
    // Goes past the sixty seconds of the guard: were it still running, ran would become 2.
    Seconds(61.0);
    EXPECT_EQ(ran, 1) << "the guard was stopped";
}

TEST_F(AdsManagerTest, RewardedSuccessFailureAndEarlyCloseOnTheMediationNetwork) {
    // A delay other than zero is needed here, so that the new pacing stamp of a rewarded ad can be
    // seen to block an interstitial.
    RemoteConfig::interstitialAdDelay = 30;
    Start();
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    // Watched to the reward.
    ads->ShowRewardedAd("rv_level_hint", record);
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Max);
    EXPECT_FALSE(ads->canShowAppOpenAd);
    Seconds(5.5);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the reward reaches the caller 0.25 s after the frame";
    EXPECT_EQ(CountDesign("ads_rewarded_shown:rv_level_hint:MaxAdNetwork"), 1);
    CloseAd();
    // Closed early: no callback, but the close still restamps the pacing time.
    Seconds(2.0);
    // Read after the first ad has closed, since that close sets the stamp too; the comparison
    // below then concerns the second ad alone.
    const double before = ads->lastDisplayInterstitialTime;
    ads->ShowRewardedAd("rv_level_skip", record);
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    Seconds(1.0);
    CloseAd();
    Seconds(2.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_GT(ads->lastDisplayInterstitialTime, before);
    EXPECT_FALSE(ads->IsInterCanBeSeenAfterLastInter()) << "a rewarded ad restarts the interstitial delay";
    // Nothing ready on either network: false at once.
    SimProfile::Current().max.rewarded.fillRate = 0.0;
    // From here no new rewarded ad loads on either network, but ads already held can still be
    // shown. The requests below use up the mediation ad first, then the direct one, and the last
    // finds nothing.
    SimProfile::Current().admob.rewarded.fillRate = 0.0;
    ads->ShowRewardedAd("rv_first_item", record); // the mediation ad reloaded meanwhile: shown
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    Seconds(6.0);
    CloseAd();
    Seconds(2.0);
    ads->ShowRewardedAd("rv_second_item", record); // the direct network's ad is still held
    ASSERT_TRUE(ShowsAd(AdFormat::Rewarded));
    EXPECT_EQ(SimAdScreens::Top()->sdk, SimSdk::Admob);
    Seconds(6.0);
    CloseAd();
    Seconds(2.0);
    ads->ShowRewardedAd("rv_level_select", record);
    // Five requests give four answers: the one closed early is missing, the three watched ones are
    // true, and the last gets its false inside the call, with no frame in between.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false}));
    // The mediation network was empty for the last two requests; the direct one still had its ad
    // for the first of them, so its own False is logged once.
    EXPECT_EQ(CountLog("IsMaxRewardedAdLoaded False"), 2);
    EXPECT_EQ(CountLog("IsAdmobRewardedAdLoaded False"), 1);
    EXPECT_EQ(CountDesign("ads_rewarded_failed:AdmobAdNetwork"), 1);
}

TEST_F(AdsManagerTest, TheDevelopmentNetworkServesThePrimarySlotWithoutAnSdk) {
    RemoteConfig::interstitialAdDelay = 0;
    // Chosen before Build, because the manager's primary network is settled while it is being set
    // up.
    AdsManager::UseEditorNetwork(true);
    Build(Primary::Max);
    Frames(1);
    EXPECT_EQ(ads->adNetwork.Get(), editor);
    EXPECT_EQ(CountLog("[EditorAdNetwork] Initialize"), 1);
    EXPECT_EQ(CountLog("[EditorAdNetwork] LoadRewardedAd"), 1);
    std::vector<bool> answers;
    // Before the simulated load finished: the network still grants it, 0.3 s later.
    EXPECT_FALSE(editor->IsRewardedAdLoaded());
    // Called on the network itself and not through the manager, so the readiness check that would
    // turn the request away is not involved.
    editor->ShowRewardedAd("rv_level_hint", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(CountLog("[EditorAdNetwork] ShowRewardedAd.Placement: rv_level_hint"), 1);
    // 0.25 s is short of the 0.3 s answer delay, and the 0.1 s below carries it to 0.35 s.
    Seconds(0.25);
    EXPECT_TRUE(answers.empty());
    Seconds(0.1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Granting uses the ad up; a new simulated load has to finish before the network reports one
    // ready again.
    EXPECT_FALSE(editor->IsRewardedAdLoaded());
    Seconds(1.05);
    EXPECT_TRUE(editor->IsRewardedAdLoaded());
    // Interstitial: closed 0.1 s later even with the game paused.
    nudge::Time::SetTimeScale(0.0001f);
    ASSERT_TRUE(ads->CallInterstitial(AdsPlacement::pause, Count(), false));
    EXPECT_EQ(CountLog("[EditorAdNetwork] ShowInterstitialPlacement: pause"), 1);
    // The 0.1 s close lies between the third and the eighth frame: the first check shows it is not
    // immediate, the second that the slowed game time does not hold it back.
    Frames(3);
    EXPECT_EQ(ran, 0);
    Frames(5);
    EXPECT_EQ(ran, 1);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    ads->ShowMRec("mrec_home");
    // The manager asks whether a medium rectangle is loaded before it shows one, so a single show
    // leaves both log lines.
    EXPECT_EQ(CountLog("[EditorAdNetwork] Is Mrec Ad Loaded"), 1);
    EXPECT_EQ(CountLog("[EditorAdNetwork] ShowMRecmrec_home"), 1);
    ads->HideMRec("mrec_home");
    EXPECT_EQ(CountLog("[EditorAdNetwork] HideMrec"), 1);
}

TEST_F(AdsManagerTest, MediumRectanglesComeOnlyFromTheMediationNetwork) {
    Start();
    ads->ShowMRec("mrec_level_start");
    // The flag records what was asked of the manager, not what is on screen: it is true here
    // although no rectangle is visible.
    EXPECT_TRUE(ads->isMrecShowing);
    EXPECT_EQ(CountDesign("ads_mrec_tried:MaxAndAdmob"), 1);
    EXPECT_EQ(SimAdScreens::VisibleBanner(AdFormat::MREC), nullptr) << "the mediation network's show does nothing";
    ads->HideMRec("mrec_level_start");
    EXPECT_FALSE(ads->isMrecShowing);
}

TEST_F(AdsManagerTest, RegisteredForTheLoadingSceneFile) {
    RegisterAdsTypes();
    // Types, fields and operations are looked up by their text names, so renaming one in the
    // registration without changing these strings makes the lookup return null.
    const nudge::TypeInfo* t = nudge::TypeRegistry::Find("AdsManager");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->FindField("adNetwork"), nullptr);
    EXPECT_NE(t->FindField("AdShow_MemoryThershold"), nullptr);
    EXPECT_NE(t->FindOperation("RefreshBannerAd"), nullptr);
    for (const char* n : {"MaxAdNetwork", "AdmobAdNetwork", "EditorAdNetwork", "AdTestScript", "AdTimerCountDown"})
        EXPECT_NE(nudge::TypeRegistry::Find(n), nullptr) << n;
}

} // namespace
} // namespace ads_test
