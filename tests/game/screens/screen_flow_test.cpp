// The screen controller's sequences, black-box through a built game scene: start-up, level
// start, completion and continue, retry, restart, home, skip, hint, pause and the rate prompt.
#include "tests/game/screens/game_scene_fixture.h"

#include "engine/device/device.h"
#include "engine/log/log.h"

using namespace flowtest;
using game::EventManager;
using monetization::RemoteConfig;

namespace {

using ScreenFlowTest = GameSceneTest;

// Plays the screen controller through the fixture's scene and judges it by the active views, the
// order of log entries and the stored progress. Typical steps are Start, TapStart and
// CompleteLevel, followed by frames of 0.02 s that stop just before or just after a delay. Stored
// level numbers count from 0, while the texts shown count from 1. Progress, level options and
// configuration that start-up should see must be set before Start, and clearing the log limits
// later counts to the steps that follow.
TEST_F(ScreenFlowTest, FirstLaunchGoesStraightIntoLevelOneWithoutHomeOrFade) {
    Start();
    EXPECT_EQ(Count("OnPlayFade"), 0);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_EQ(LoadedLevelNo(), 0);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
    EXPECT_EQ(ui->txtLevelNum->GetText(), "关卡 1");
    EXPECT_EQ(ui->txtLevelTitle->GetText(), "Title 1");
    EXPECT_EQ(Count("HideMRec(mrec_home)"), 1);
    EXPECT_EQ(Count("ShowMRec(mrec_level_start)"), 1);

    // The start target starts the level (fades are off: at once).
    auto* starter = Level()->GetObject().GetComponentInChildren<game::LevelStarter>();
    // The pointer is used below and also kept for the second tap, which TapStart could not offer
    // since it looks the target up itself.
    ASSERT_NE(starter, nullptr);
    starter->Selected();
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::InGame});
    EXPECT_EQ(Count("HideMRec(mrec_level_start)"), 1);
    EXPECT_FALSE(Level()->startScene->ActiveSelf());
    EXPECT_TRUE(Level()->playScene->ActiveSelf());
    // A second tap does not start it again.
    starter->Selected();
    EXPECT_EQ(Count("OnLevelStart"), 1);
}

// One start-up situation and the single view expected after the first frame. A level loads at once
// only when the first-time flag is set and nothing is completed; the rows break one half of that
// each time: {3, true} has progress, {0, false} lacks the flag.
struct StartUpCase {
    int completed;
    bool firstTime;
    bool direct;
    View view;
};

struct StartUpTest : GameSceneTest, ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, ReturningPlayerStartsOnHomeOrLevelSelection) {
    const StartUpCase c = GetParam();
    GlobalPrefs::SetCompletedLevels(c.completed);
    // Deliberately off by four: with 3 completed the stored level is 7, and start-up must bring it
    // back to 3.
    GlobalPrefs::SetCurrentLevel(c.completed + 4);
    RemoteConfig::isFirstTimeGameplay = c.firstTime;
    RemoteConfig::goDirectlyToLevelSelection = c.direct;
    Start();
    EXPECT_EQ(ActiveViews(), std::vector<View>{c.view});
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), c.completed);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
}

// Row names, in the order of the values below.
const char* const kStartUpTestRows[] = {"Home", "DirectlyToLevelSelection", "NothingCompletedHome"};
// Names are picked by the case's index, so a new case needs a name at the same position and the
// two lists must keep the same length.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpTest,
                         ::testing::Values(StartUpCase{3, true, false, View::Home},
                                           StartUpCase{3, true, true, View::LevelSelection},
                                           StartUpCase{0, false, false, View::Home}),
                         [](const auto& info) { return std::string(kStartUpTestRows[info.index]); });

TEST_F(ScreenFlowTest, WithoutTheStartScreenTheLevelStartsRightAfterItLoads) {
    RemoteConfig::enableLevelStartScreen = false;
    Start();
    const int loaded = IndexOf("OnLevelLoaded");
    // IndexOf gives -1 when the event is absent, which must be caught before the conversion to an
    // unsigned index.
    ASSERT_GE(loaded, 0);
    size_t next = size_t(loaded) + 1;
    while (next < log.size() && log[next].rfind("On", 0) != 0) ++next; // skip ad and sound calls
    // The search may run off the end of the log when no further event was fired; stopping here
    // keeps the access below in range.
    ASSERT_LT(next, log.size());
    EXPECT_EQ(log[next], "OnLevelStart");
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::InGame});
}

TEST_F(ScreenFlowTest, GameplayOnlyLevelSkipsStartScreenAndEndsOnTheTransitionScreen) {
    // Build turns each option entry into a level, so the change has to be made before Start.
    levelOptions[0].gameplayOnly = true;
    Start();
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::InGame});
    CompleteLevel();
    EXPECT_TRUE(Active(View::InGame)); // kept until the transition screen
    EXPECT_TRUE(Level()->playScene->ActiveSelf());
    Seconds(0.3);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::Transition});
    Seconds(2.0);
    // The first of the two loads is the one from start-up, as the log was not cleared; the second
    // follows from the transition screen without any press.
    EXPECT_EQ(Count("OnPreLoadGame"), 2);
    EXPECT_EQ(LoadedLevelNo(), 1);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
}

TEST_F(ScreenFlowTest, CompleteScreenAfterAQuarterSecondThenAutomaticContinueOnce) {
    Start();
    TapStart();
    // Drops the start-up load, so the counts of OnPreLoadGame below begin at 0.
    log.clear();
    CompleteLevel();
    EXPECT_EQ(Count("ShowMRec(mrec_level_complete)"), 1);
    EXPECT_FALSE(Active(View::InGame));
    // The frames bracket the quarter-second delay: 11 frames are 0.22 s, and 3 more make 0.28 s.
    Frames(11); // 0.22 s
    EXPECT_FALSE(Active(View::Complete));
    EXPECT_EQ(Count("PlaySound(OnWin)"), 0);
    Frames(3);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::Complete});
    EXPECT_EQ(Count("PlaySound(OnWin)"), 1);
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 1);
    // The screen came up about 0.25 s after completion. Now 0.28 + 4.8 = 5.08 s have passed, so it
    // has been up for some 4.8 s and the five-second wait still runs; the next 0.3 s carry it past
    // the end.
    Seconds(4.8);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    Seconds(0.3);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_EQ(Count("OnCompleteContinue"), 1);
    EXPECT_EQ(LoadedLevelNo(), 1);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
    // Interstitials asked for on the way: level_complete (paced) and level_back.
    EXPECT_LT(IndexOf("CallInterstitial(level_back)"), IndexOf("OnPreLoadGame"));
    // Long enough for a second automatic continue to fire if the first had left its timer running.
    Seconds(10.0);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
}

TEST_F(ScreenFlowTest, CompleteScreenCountsTheSecondsToTheAutomaticContinue) {
    Start();
    TapStart();
    CompleteLevel();
    // The text is then sampled about 0.05 s into each second: 5 at the start, 4 after one second,
    // down to 1 after four. The last wait of the loop passes five seconds, so the next level is
    // loaded when the loop ends.
    Seconds(0.3); // the complete screen is up
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(ui->txtAutoContinue->GetText());
        Seconds(1.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5 秒后自动进入下一关", "4 秒后自动进入下一关", "3 秒后自动进入下一关",
                                               "2 秒后自动进入下一关", "1 秒后自动进入下一关"}));
    EXPECT_EQ(LoadedLevelNo(), 1);
    // The next completion counts from 5 again.
    TapStart();
    CompleteLevel();
    Seconds(0.3);
    EXPECT_EQ(ui->txtAutoContinue->GetText(), "5 秒后自动进入下一关");
}

TEST_F(ScreenFlowTest, ManualContinueWithinFiveSecondsLoadsTheNextLevelOnce) {
    Start();
    TapStart();
    CompleteLevel();
    // The complete screen is up, but its automatic continue is still more than four seconds away,
    // so the load below can only come from the press.
    Seconds(1.0);
    log.clear();
    ui->Continue();
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    ui->Continue(); // a second press finds the flag cleared
    // Passes the moment when the automatic continue was due, to show that the manual one cancelled
    // it.
    Seconds(8.0);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_EQ(Count("OnUnloadLevel"), 1);
    EXPECT_EQ(LoadedLevelNo(), 1);
}

TEST_F(ScreenFlowTest, ContinueWaitsForAShownInterstitialAndHalfASecondAfterItCloses) {
    Start();
    TapStart();
    CompleteLevel();
    Seconds(1.0);
    // Ready only from here on, so Continue is the first call that finds an ad to show.
    net->interstitialReady = true;
    log.clear();
    ui->Continue();
    EXPECT_EQ(Count("CallInterstitial(level_complete)"), 1);
    Seconds(3.0);
    EXPECT_EQ(Count("OnPreLoadGame"), 0); // the ad is still up
    ads->OnInterstitialClosed();
    // 24 frames are 0.48 s, just short of the half second, and 2 more make 0.52 s. In all, 1.0 +
    // 3.0 + 0.52 = 4.52 s have passed since completion, before the automatic continue was due at
    // about 5.25 s, so the load belongs to the press.
    Frames(24);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    Frames(2);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
    EXPECT_EQ(Count("HideMRec(mrec_level_complete)"), 1);
}

TEST_F(ScreenFlowTest, RetryAtTheFrontierReplaysTheLevelWithoutNewProgress) {
    GlobalPrefs::SetCompletedLevels(7);
    RemoteConfig::isFirstTimeGameplay = false;
    Start();
    ui->PlayBtnClickedInstant();
    EXPECT_EQ(LoadedLevelNo(), 7);
    TapStart();
    CompleteLevel();
    // Level 7 was the frontier, so completing it moves both the count and the current level to 8.
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 8);
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 8);
    Seconds(0.5);
    ui->Retry();
    // Completion had already moved the current level on, so Retry steps it back from 8 to 7 to
    // replay the level just played.
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 7);
    EXPECT_EQ(LoadedLevelNo(), 7);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
    Seconds(6.0); // the automatic continue was cancelled by the reload
    EXPECT_EQ(LoadedLevelNo(), 7);
    TapStart();
    CompleteLevel();
    // Level 7 now lies below the frontier of 8, so completing it again changes neither number.
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 8);
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 7);
    // Retry of a replayed level keeps its number.
    Seconds(0.5);
    ui->Retry();
    EXPECT_EQ(LoadedLevelNo(), 7);
}

TEST_F(ScreenFlowTest, RestartDuringPlayReloadsTheSameLevel) {
    Start();
    TapStart();
    // Brings up the tick and starts its timed fade, so the restart has something to clean up.
    game::EventManager::DoFireTaskComplete();
    EXPECT_TRUE(ui->tick->GetObject().ActiveSelf());
    log.clear();
    ui->LevelBack();
    EXPECT_FALSE(ui->tick->GetObject().ActiveSelf());
    const std::vector<std::string> order{"OnPlayFade", "OnUnloadLevel", "CallInterstitial(level_back)",
                                         "OnPreLoadGame"};
    // Starting at -1 makes an absent event fail too, because IndexOf returns -1 and that is not
    // greater. The events must appear in strictly rising positions.
    int last = -1;
    for (const auto& e : order) {
        const int i = IndexOf(e);
        EXPECT_GT(i, last) << e;
        last = i;
    }
    EXPECT_EQ(LoadedLevelNo(), 0);
    // A restart is neither a completion nor a skip, so progress stays at 0.
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 0);
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 0);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
    EXPECT_TRUE(ui->btnShowTut->Interactable());
    Seconds(2.0);
    EXPECT_FALSE(ui->tick->GetObject().ActiveSelf()); // the tick fade was stopped
}

TEST_F(ScreenFlowTest, TickFadesAfterOneSecondOfGameTime) {
    Start();
    TapStart();
    game::EventManager::DoFireTaskComplete();
    nudge::SpriteRenderer* img = ui->tick.Get();
    // Three samples follow the fade: at 0.9 s the tick is still opaque, at 1.25 s it is fading but
    // active, and at 1.65 s it is hidden.
    Seconds(0.9);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
    Seconds(0.35);
    EXPECT_LT(img->color.a, 1.0f);
    EXPECT_TRUE(ui->tick->GetObject().ActiveSelf());
    Seconds(0.4);
    EXPECT_FALSE(ui->tick->GetObject().ActiveSelf());
    // The alpha is put back once the object is hidden; otherwise the next completed task would
    // show an invisible tick.
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
}

TEST_F(ScreenFlowTest, HomeUnloadsTheLevelAndGoesBackToTheFrontier) {
    GlobalPrefs::SetCompletedLevels(4);
    RemoteConfig::isFirstTimeGameplay = false;
    Start();
    // Set after Start because start-up puts the current level back to the completed count, here 4.
    GlobalPrefs::SetCurrentLevel(2); // a replay chosen in the level selection
    ui->PlayBtnClicked();
    TapStart();
    // Leaves game time slowed, so that Home has to restore the time scale itself.
    ui->Pause(true);
    // Collects engine log messages and is separate from the fixture's event log, which is cleared
    // on the next line.
    nudge::LogCapture capture;
    log.clear();
    ui->Home();
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::Home});
    // The replayed level 2 is forgotten and the frontier takes its place.
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 4);
    EXPECT_FALSE(levels->currentLevel);
    EXPECT_FALSE(dragger->ActiveSelf());
    EXPECT_TRUE(capture.Contains("Unload Level"));
    EXPECT_GT(IndexOf("HideMRec(mrec_level_start)"), IndexOf("OnUnloadLevel"));
}

TEST_F(ScreenFlowTest, PauseCreepsGameTimeButRealTimeDelaysStillRun) {
    Start();
    TapStart();
    ui->Pause(true);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 0.0001f);
    EXPECT_TRUE(Active(View::Pause));
    EXPECT_TRUE(Active(View::InGame));
    EXPECT_EQ(Count("CallInterstitial(pause)"), 1);
    // At this scale 0.3 real seconds are only 0.00003 s of game time, so the complete screen can
    // appear only if its delay counts real time.
    CompleteLevel();
    Seconds(0.3);
    EXPECT_TRUE(Active(View::Complete));
    ui->Pause(false);
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active(View::Pause));
}

TEST_F(ScreenFlowTest, ClosedPauseInterstitialSetsTheTimeBackWhileThePauseScreenStays) {
    Start();
    TapStart();
    net->interstitialReady = true;
    ui->Pause(true);
    // Closing the ad restores the normal time scale whether or not the pause screen is still open;
    // that screen only goes away through Pause(false).
    ads->OnInterstitialClosed();
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Active(View::Pause));
}

TEST_F(ScreenFlowTest, RateScheduleWithTheInitialValues) {
    // The loading scene moved the first prompt to level 5 (stored 4).
    GlobalPrefs::SetRateLevel(4);
    Start();
    std::vector<int> promptedAt;
    for (int level = 0; level < 16; ++level) {
        GlobalPrefs::SetCurrentLevel(level);
        log.clear();
        // Hides a prompt left from the previous round, since an active view would count as a new
        // prompt for this level.
        ui->views[View::Rate]->SetActive(false);
        ui->PlayBtnClickedInstant();
        Frames(30); // 0.6 s: not yet
        EXPECT_FALSE(Active(View::Rate));
        ui->Pause(true); // the 0.75 s delay runs on real time
        // Adds 0.2 s to the 0.6 s before, which passes the 0.75 s delay while game time is almost
        // standing still.
        Frames(10);
        ui->Pause(false);
        if (Active(View::Rate)) promptedAt.push_back(level);
        // Clears the level away before the next round loads another one.
        game::EventManager::DoFireUnloadLevel();
    }
    // Each prompt moves the due level on by five: 4, 9, 14, then 19, which the loop never reaches
    // because it ends at level 15.
    EXPECT_EQ(promptedAt, (std::vector<int>{4, 9, 14}));
    EXPECT_EQ(GlobalPrefs::RateLevel(), 19);
}

TEST_F(ScreenFlowTest, RatePromptCases) {
    // Values set before a load and the result expected after it. The due level advances from its
    // own old value, not from the current level: due level 0 and interval 5 give 5, even with
    // current level 10.
    struct Case {
        int rated;
        int interval;
        int rateLevel;
        int current;
        bool shown;
        int rateLevelAfter;
    };
    const Case cases[] = {
        {7, 5, 0, 10, false, 0}, // rated with the fourth star or later: never again
        {1, 5, 0, 10, true, 5},  // a low rating keeps the schedule
        {0, 0, 3, 3, true, 3},   // interval 0: every load
        {0, 5, 3, 2, false, 3},  // not due yet
    };
    RemoteConfig::isFirstTimeGameplay = false;
    Start();
    for (const Case& c : cases) {
        // Labels a failure with a number that differs for each row: 710, 110, 3 and 2.
        SCOPED_TRACE(c.rated * 100 + c.current);
        GlobalPrefs::SetRated(c.rated);
        GlobalPrefs::SetRateLevel(c.rateLevel);
        GlobalPrefs::SetCurrentLevel(c.current);
        RemoteConfig::rateUsInterval = c.interval;
        ui->views[View::Rate]->SetActive(false);
        ui->PlayBtnClickedInstant();
        // Covers the 0.75 s prompt delay with room to spare, so a prompt that is not active by now
        // was not scheduled.
        Seconds(1.0);
        EXPECT_EQ(Active(View::Rate), c.shown);
        EXPECT_EQ(GlobalPrefs::RateLevel(), c.rateLevelAfter);
        if (c.shown) {
            EXPECT_TRUE(Active(View::LevelStart)); // the prompt lies over the screen
        }
        game::EventManager::DoFireUnloadLevel();
    }
}

TEST_F(ScreenFlowTest, SkipNeedsAWatchedRewardedAd) {
    Start();
    TapStart();
    log.clear();
    ui->SkipLevel();
    // Only the request is logged, as no ad is ready. Without the reward there is no fade, the
    // level stays in play and progress is unchanged.
    EXPECT_EQ(Count("ShowRewardedAd(rv_level_skip)"), 1);
    EXPECT_EQ(Count("OnPlayFade"), 0);
    EXPECT_TRUE(Level()->playScene->ActiveSelf());
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 0);

    net->rewardedReady = true;
    ui->SkipLevel();
    // A skip counts like a completion at the frontier: both numbers go from 0 to 1, and the next
    // level is loaded before the call returns.
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 1);
    EXPECT_EQ(GlobalPrefs::CurrentLevel(), 1);
    EXPECT_EQ(LoadedLevelNo(), 1);
    // The skip is announced between unloading the old level and loading the next, so listeners
    // hear it while no level is loaded.
    EXPECT_LT(IndexOf("OnUnloadLevel"), IndexOf("OnLevelSkip"));
    EXPECT_LT(IndexOf("OnLevelSkip"), IndexOf("OnPreLoadGame"));
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelStart});
}

TEST_F(ScreenFlowTest, HintButtonShowsTheTutorialAfterTheAd) {
    Start();
    TapStart();
    net->rewardedReady = true;
    ui->btnShowTut->Click();
    EXPECT_TRUE(Level()->tutorial->ActiveSelf());
    EXPECT_FALSE(ui->btnShowTut->Interactable());
    // The analytics name counts levels from 1, so stored level 0 is reported as level_1.
    EXPECT_EQ(Count("level_hint:level_1"), 1);
    // The first hint disabled the button, so it is enabled again by hand for the second press. The
    // totals of 2 show that each press gives one event and one analytics entry.
    ui->btnShowTut->SetInteractable(true);
    ui->btnShowTut->Click();
    EXPECT_EQ(Count("OnShowTut"), 2);
    EXPECT_EQ(Count("level_hint:level_1"), 2);
}

TEST_F(ScreenFlowTest, TutorialOnByDefaultDisablesTheHintButton) {
    levelOptions[0].tutOnDefault = true;
    Start();
    EXPECT_FALSE(ui->btnShowTut->Interactable());
    EXPECT_TRUE(Level()->tutorial->ActiveSelf());
}

TEST_F(ScreenFlowTest, SettingsCloseHidesTheOverlayAfterItsInterstitial) {
    Start();
    ui->ShowView(View::Setting, false);
    ui->btnSettingsClose->Click();
    EXPECT_EQ(Count("CallInterstitial(settings_close)"), 0); // nothing can show: closed at once
    EXPECT_FALSE(Active(View::Setting));
    // From here an ad can show, so closing takes the other path: the overlay waits for the ad to
    // end and then for a short delay.
    net->interstitialReady = true;
    ui->ShowView(View::Setting, false);
    ui->btnSettingsClose->Click();
    EXPECT_TRUE(Active(View::Setting));
    ads->OnInterstitialClosed();
    // Brackets that delay: after 4 frames, 0.08 s, the overlay is still up, and after 6 frames,
    // 0.12 s, it is gone.
    Frames(4);
    EXPECT_TRUE(Active(View::Setting));
    Frames(2);
    EXPECT_FALSE(Active(View::Setting));
}

TEST_F(ScreenFlowTest, LevelSelectionFromCompletionStopsTheAutomaticContinue) {
    Start();
    TapStart();
    CompleteLevel();
    Seconds(0.5);
    log.clear();
    ui->LevelSelectionFromCompletion();
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::LevelSelection});
    EXPECT_EQ(Count("ShowMRec(mrec_home)"), 1);
    EXPECT_EQ(Count("OnCompleteContinue"), 1);
    EXPECT_FALSE(levels->currentLevel);
    // The automatic continue was due about 5.25 s after completion and half a second had passed,
    // so six more seconds would reveal a timer that was not stopped.
    Seconds(6.0);
    EXPECT_EQ(Count("OnPreLoadGame"), 0);
    ui->BackFromSelectionScreen();
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::Home});
}

TEST_F(ScreenFlowTest, WithoutAnAdManagerNothingCrashesAndPaidFeaturesDoNothing) {
    // Must come before Start, because Build creates the ad manager only when this is set.
    withAds = false;
    Start();
    TapStart();
    // Skip and hint both depend on a reward, so without a manager they return with progress and
    // tutorial untouched.
    ui->SkipLevel();
    ui->ShowTut();
    EXPECT_EQ(GlobalPrefs::CompletedLevels(), 0);
    EXPECT_EQ(Count("OnShowTut"), 0);
    CompleteLevel();
    Seconds(0.5);
    // Continue does not depend on an ad: with no manager the next level is loaded before the call
    // returns.
    ui->Continue();
    EXPECT_EQ(LoadedLevelNo(), 1);
    ui->Pause(true);
    ui->Pause(false);
    ui->Home();
    EXPECT_EQ(ActiveViews(), std::vector<View>{View::Home});
}

TEST_F(ScreenFlowTest, CrossPromotionOpensTheGivenLinkAndTimeScaleResets) {
    Start();
    // The list of opened links is static and may hold entries from earlier tests, so it is emptied
    // before the count is checked.
    nudge::Device::ClearOpenedUrls();
    ui->OpenCrossPromoApp("market://details?id=com.example.other");
    ASSERT_EQ(nudge::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(nudge::Device::OpenedUrls()[0], "market://details?id=com.example.other");
    // The same slowed scale that Pause(true) sets.
    nudge::Time::SetTimeScale(0.0001f);
    ui->ResetTimeScale();
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
}

TEST_F(ScreenFlowTest, SecondControllerDestroysItsOwnObject) {
    Start();
    SceneObject* o = engine.CreateObject("SecondUI");
    o->AddComponent<game::UIController>();
    // The second controller removes its object during this frame. The first stays the instance,
    // and the single OnPreLoadGame shows that the second did not run the start-up sequence again.
    Frames(1);
    EXPECT_EQ(game::UIController::Instance(), ui);
    EXPECT_EQ(engine.Find("SecondUI"), nullptr);
    EXPECT_EQ(Count("OnPreLoadGame"), 1);
}

} // namespace
