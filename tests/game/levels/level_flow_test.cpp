// Level flow through the bus: template choice and looping, instantiation, event order, progress
// on completion and skip, the drag input timing, the tutorial.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "tools/global_prefs/global_prefs.h"
#include "game/levels/level_controller.h"
#include "game/levels/level_data.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/config/remote_config.h"
#include "tests/game/levels/level_templates.h"

using namespace game;
using flowtest::MakeHand;
using flowtest::MakeLevel;
using nudge::SceneObject;
using vandrel::tools::GlobalPrefs;

namespace {

// Drives the level controller and the game manager through the event bus and checks what they
// leave behind. Events, sounds and one analytics service's design events all go into a single log,
// so a test can compare their order as well as their presence. Tests that need levels call Build
// first, store progress in the preferences, fire events and step frames of 0.02 s. The bus, the
// recorder and the analytics observers hold callbacks into the fixture, so TearDown removes them
// while the log still exists.
struct LevelFlowTest : ::testing::Test {
    // Declared before the engine and so destroyed after it: the scoped preferences are still in
    // force while the engine shuts down.
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    std::vector<std::string> log;
    int analyticsObserver = 0;
    LevelController* controller = nullptr;
    GameManager* manager = nullptr;
    SceneObject* dragger = nullptr;
    SceneObject* limiter = nullptr;
    SceneObject* vfx = nullptr;

    void SetUp() override {
        flowtest::RegisterTemplateTypes();
        monetization::RemoteConfig::ResetToInitialValues();
        // Arguments are appended as JSON, as in OnLimiterStateChange{"state":true}. An event
        // without arguments is logged as its bare name.
        EventManager::SetObserver([this](std::string_view e, const nlohmann::json& args) {
            log.push_back(std::string(e) + (args.empty() ? "" : args.dump()));
        });
        SoundsController::SetRecorder([this](std::string_view c) { log.push_back(std::string(c)); });
        // The first service's design events name each level event: "level_started:level_3".
        analyticsObserver =
            monetization::AnalyticsServices::AddObserver([this](const monetization::AnalyticsRecord& r) {
                // The filter lets through one service and one kind, so records of the same moment
                // for other services do not fill the log.
                if (r.service == monetization::service::GameAnalytics && r.kind == "design") log.push_back(r.name);
            });
    }
    // Members are destroyed in reverse order, the log before the engine. A callback left in place
    // could write to a dead log while the engine goes down.
    void TearDown() override {
        EventManager::SetObserver(nullptr);
        SoundsController::SetRecorder(nullptr);
        monetization::AnalyticsServices::RemoveObserver(analyticsObserver);
    }

    // Makes a scene with the given number of templates, numbered from 1. The references of manager
    // and controller are filled in inside the batch. One frame then lets the start-up work run,
    // and the log is cleared so that a test sees only what it causes itself.
    void Build(int templates, int startLoop = 5) {
        engine.BeginLifecycleBatch();
        SceneObject* gm = engine.CreateObject("GameManager");
        dragger = engine.CreateObject("Dragger");
        dragger->AddComponent<nudge::LineRenderer>();
        dragger->SetActive(false);
        limiter = engine.CreateObject("Limiter");
        vfx = engine.CreateObject("VfxComplete");
        vfx->SetActive(false);
        manager = gm->AddComponent<GameManager>();
        manager->dragger = dragger;
        manager->limiter = limiter;
        manager->vfxComplete = vfx;
        SceneObject* lc = engine.CreateObject("LevelController");
        controller = lc->AddComponent<LevelController>();
        controller->startLoopLevel = startLoop;
        controller->handIndicator = MakeHand();
        for (int i = 0; i < templates; ++i) controller->levels.push_back(MakeLevel(i + 1));
        engine.EndLifecycleBatch();
        engine.RunFrames(1, 0.02);
        log.clear();
    }

    LevelData* Current() { return controller->_levelData.Get(); }
    // Compares whole entries, so an event with arguments is found only when its JSON is part of
    // the text.
    bool Logged(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
    // Gives the first match, or -1 when there is none. As -1 is below every real index, an order
    // check needs to know first that the entry exists.
    int IndexOf(const std::string& s) const {
        auto it = std::find(log.begin(), log.end(), s);
        return it == log.end() ? -1 : int(it - log.begin());
    }
};

TEST_F(LevelFlowTest, LoopingTemplateChoice) {
    struct Case {
        int startLoop;
        int stored;
        int templateIndex;
        int storedLoopAfter;
    };
    // With 20 templates and a loop start of 5, stored levels 0 to 19 map to themselves, and after
    // that templates 5 to 19 repeat: 20 gives 5, 34 gives 19, 35 gives 5 again. A loop start
    // outside the list is brought to its nearest end and written back, so 50 becomes 19 and -3
    // becomes 0.
    const Case cases[] = {
        {5, 0, 0, 5},     {5, 19, 19, 5}, {5, 20, 5, 5},  {5, 34, 19, 5},  {5, 35, 5, 5},
        {50, 25, 19, 19}, {50, 3, 3, 19}, {-3, 20, 0, 0}, {-3, 39, 19, 0}, {-3, 40, 0, 0},
    };
    Build(20);
    for (const Case& c : cases) {
        SCOPED_TRACE("startLoop " + std::to_string(c.startLoop) + " stored " + std::to_string(c.stored));
        controller->startLoopLevel = c.startLoop;
        GlobalPrefs::SetCurrentLevel(c.stored);
        // Clearing here makes the log positions below count from this load: entry 0 is the load
        // request, entry 1 the loaded event.
        log.clear();
        EventManager::DoFirePreLoadGame();
        EXPECT_EQ(controller->_levelIndex, c.templateIndex);
        EXPECT_EQ(controller->startLoopLevel, c.storedLoopAfter);
        ASSERT_TRUE(controller->currentLevel);
        EXPECT_EQ(controller->currentLevel->Name(), "Level: " + std::to_string(c.templateIndex + 1));
        EXPECT_EQ(controller->currentLevel->Parent(), &controller->GetObject());
        EXPECT_EQ(Current()->levelTitle, "Title " + std::to_string(c.templateIndex + 1));
        // The event carries the stored level number, not the template's.
        EXPECT_EQ(log.at(1), "OnLevelLoaded{\"levelData\":\"Level: " + std::to_string(c.templateIndex + 1) +
                                 "\",\"levelNo\":" + std::to_string(c.stored) + "}");
        EXPECT_TRUE(Logged("level_started:level_" + std::to_string(c.stored + 1)));
        // Each case unloads its level so that the next one starts with none. The controller's
        // handle is empty at once, without a frame in between.
        EventManager::DoFireUnloadLevel();
        EXPECT_FALSE(controller->currentLevel);
    }
}

TEST_F(LevelFlowTest, EmptyListLoadsNothing) {
    Build(0);
    EventManager::DoFirePreLoadGame();
    EXPECT_FALSE(controller->currentLevel);
    EXPECT_FALSE(Logged("OnLevelLoaded"));
    // The loop start of 5 that Build passed falls to 0, the lowest value allowed, as there is no
    // last template to limit it.
    EXPECT_EQ(controller->startLoopLevel, 0);
    // The whole log is compared, so any further event, sound or analytics entry fails the test.
    EXPECT_EQ(log, std::vector<std::string>{"OnPreLoadGame"});
}

TEST_F(LevelFlowTest, LoadedLevelShowsStartStageWithTheHandAtTheZoomPoint) {
    Build(3);
    // Stored levels count from 0 and analytics names from 1, which is why level_2 is expected
    // below.
    GlobalPrefs::SetCurrentLevel(1);
    EventManager::DoFirePreLoadGame();
    LevelData* d = Current();
    ASSERT_TRUE(d);
    SceneObject* hand = d->startScene->FindChild("Hand");
    ASSERT_TRUE(hand);
    EXPECT_FLOAT_EQ(hand->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(hand->Position().y, 3.0f);
    EXPECT_TRUE(d->startScene->ActiveInHierarchy());
    EXPECT_FALSE(d->playScene->ActiveSelf());
    // Before its first frame the level reports its limiter and sets its tutorial.
    log.clear();
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(log, std::vector<std::string>{"OnLimiterStateChange{\"state\":true}"});
    EXPECT_TRUE(limiter->ActiveSelf());
    EXPECT_FALSE(d->tutorial->ActiveSelf());

    EventManager::DoFireLevelStart();
    EXPECT_FALSE(d->startScene->ActiveSelf());
    EXPECT_TRUE(d->playScene->ActiveSelf());
    EXPECT_TRUE(Logged("PlaySound(Level_01_Start)"));
    EXPECT_TRUE(Logged("level_gameplay:level_2"));
    EXPECT_TRUE(Logged("OnPlayLevelStartFadeOut{\"levelCamera\":null}"));

    // 30 frames are 0.6 s of game time, past the half second after which drag input comes on, so
    // the dragger is active before the level is completed.
    engine.RunFrames(30, 0.02);
    EXPECT_TRUE(dragger->ActiveSelf());
    EventManager::DoFireLevelComplete();
    EXPECT_FALSE(d->playScene->ActiveSelf());
    EXPECT_TRUE(d->endScene->ActiveSelf());
    EXPECT_TRUE(vfx->ActiveSelf());
    // The drag line is hidden; the drag object itself stays until the level is unloaded.
    EXPECT_FALSE(dragger->GetComponent<nudge::LineRenderer>()->Enabled());
    EXPECT_TRUE(dragger->ActiveSelf());
    EventManager::DoFireCompleteContinue();
    EXPECT_FALSE(vfx->ActiveSelf());
}

TEST_F(LevelFlowTest, WithoutStartScreenTheStartHandlersRunBeforeThePreStartSoundAndLog) {
    Build(3);
    // The screen controller starts a level without start screen from inside OnLevelLoaded.
    struct Starter : nudge::Behaviour {
        // Fires the start while the loaded event is still being delivered, so everything the start
        // does happens before the controller gets back to its own next step.
        void Loaded(int, LevelData*) { EventManager::DoFireLevelStart(); }
    };
    auto* starter = engine.CreateObject("Starter")->AddComponent<Starter>();
    EventManager::OnLevelLoaded.Subscribe(starter, &Starter::Loaded);
    EventManager::DoFirePreLoadGame();
    // The bus is static and outlives this test's engine, so the subscription is taken off by hand.
    EventManager::OnLevelLoaded.Unsubscribe(starter, &Starter::Loaded);
    const int start = IndexOf("PlaySound(Level_01_Start)");
    const int gameplay = IndexOf("level_gameplay:level_1");
    const int stageSwitch = IndexOf("OnPlayLevelStartFadeOut{\"levelCamera\":null}");
    const int preStart = IndexOf("PlaySound(Level_01_PreStart)");
    const int levelStartLog = IndexOf("level_started:level_1");
    // Both indexes are checked before the comparisons, since a missing start sound would give -1
    // and pass as earlier.
    ASSERT_GE(start, 0);
    ASSERT_GE(preStart, 0);
    EXPECT_LT(start, preStart);
    EXPECT_LT(gameplay, preStart);
    EXPECT_LT(stageSwitch, preStart);
    EXPECT_LT(preStart, levelStartLog);
    EXPECT_FALSE(Current()->startScene->ActiveSelf());
}

TEST_F(LevelFlowTest, ProgressOnCompleteAndSkip) {
    struct Case {
        const char* action;
        int c, d, cAfter, dAfter;
    };
    // c is the current level and d the completed count. Completing moves both on only when they
    // are equal: 7, 7 becomes 8, 8, while 3, 7 and 9, 7 stay. Skipping sets both to d + 1 whatever
    // c was, so 3, 7 and 9, 7 both become 8, 8.
    const Case cases[] = {
        {"complete", 7, 7, 8, 8}, {"complete", 3, 7, 3, 7}, {"skip", 7, 7, 8, 8},
        {"skip", 3, 7, 8, 8},     {"complete", 9, 7, 9, 7}, {"skip", 9, 7, 8, 8},
    };
    Build(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " c=" + std::to_string(c.c) + " d=" + std::to_string(c.d));
        GlobalPrefs::SetCurrentLevel(c.c);
        GlobalPrefs::SetCompletedLevels(c.d);
        // The analytics name carries the level that was left, not the one moved to: c = 7 logs
        // level_8 although the stored level is 8 afterwards.
        log.clear();
        if (std::string(c.action) == "complete") {
            EventManager::DoFireLevelComplete();
            EXPECT_TRUE(Logged("level_completed:level_" + std::to_string(c.c + 1)));
        } else {
            EventManager::DoFireLevelSkip();
            EXPECT_TRUE(Logged("level_skip:level_" + std::to_string(c.c + 1)));
        }
        EXPECT_EQ(GlobalPrefs::CurrentLevel(), c.cAfter);
        EXPECT_EQ(GlobalPrefs::CompletedLevels(), c.dAfter);
    }
}

TEST_F(LevelFlowTest, StoredProgressNeverGoesDown) {
    // A stored count beyond the highest level a read gives (an edited store, or a later copy of
    // the game): completing or skipping from the level it reads as keeps the stored count.
    Build(3);
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "complete");
        // Written straight to the store, past the GlobalPrefs setters, to get a raw value that its
        // reader cuts down to kMaxLevel. INT_MAX also has no room for a step up.
        nudge::Prefs::SetInt(GlobalPrefs::Completed, INT_MAX);
        nudge::Prefs::SetInt(GlobalPrefs::Level, GlobalPrefs::kMaxLevel);
        ASSERT_EQ(GlobalPrefs::CompletedLevels(), GlobalPrefs::kMaxLevel);
        if (skip)
            EventManager::DoFireLevelSkip();
        else
            EventManager::DoFireLevelComplete();
        // The raw value is read back as well, because the capped read would give kMaxLevel even if
        // a smaller count at or above that cap had been stored.
        EXPECT_EQ(nudge::Prefs::GetInt(GlobalPrefs::Completed), INT_MAX);
        EXPECT_EQ(GlobalPrefs::CompletedLevels(), GlobalPrefs::kMaxLevel);
    }
}

TEST_F(LevelFlowTest, DragInputComesOnAfterHalfASecondOfGameTime) {
    Build(2);
    EventManager::DoFirePreLoadGame();
    EventManager::DoFireLevelStart();
    engine.RunFrames(24, 0.02); // 0.48 s
    EXPECT_FALSE(dragger->ActiveSelf());
    // Two more frames bring the total to 0.52 s, just past the half second.
    engine.RunFrames(2, 0.02);
    EXPECT_TRUE(dragger->ActiveSelf());
    EventManager::DoFireUnloadLevel();
    EXPECT_FALSE(dragger->ActiveSelf());

    // Paused (time scale 0.0001): 2 s of real time are far less than 0.5 s of game time.
    EventManager::DoFirePreLoadGame();
    EventManager::DoFireLevelStart();
    nudge::Time::SetTimeScale(0.0001f);
    // 100 frames of 0.02 s at this scale add up to 0.0002 s of game time, so the delay has hardly
    // begun.
    engine.RunFrames(100, 0.02);
    EXPECT_FALSE(dragger->ActiveSelf());
    nudge::Time::SetTimeScale(1.0f);
    // Back at normal speed, 26 frames give the 0.52 s that the delay still needs.
    engine.RunFrames(26, 0.02);
    EXPECT_TRUE(dragger->ActiveSelf());
}

TEST_F(LevelFlowTest, LevelLeftWithinHalfASecondNeverGetsTheDragInput) {
    Build(2);
    EventManager::DoFirePreLoadGame();
    EventManager::DoFireLevelStart();
    engine.RunFrames(10, 0.02);
    EventManager::DoFireUnloadLevel();
    EventManager::DoFirePreLoadGame();
    // The first level was left after 0.2 s. These 0.8 s run well past the moment its delay would
    // have ended, and the second level was loaded but not started, so a dragger that came on could
    // only be due to the first.
    engine.RunFrames(40, 0.02);
    EXPECT_FALSE(dragger->ActiveSelf());
}

TEST_F(LevelFlowTest, HintTwiceShowsTheTutorialOnceAndADragHidesIt) {
    Build(2);
    EventManager::DoFirePreLoadGame();
    // The level sets its tutorial before its first frame, so the hidden state can be read only
    // after this one.
    engine.RunFrames(1, 0.02);
    LevelData* d = Current();
    EXPECT_FALSE(d->tutorial->ActiveSelf());
    EventManager::DoFireShowTut();
    EXPECT_TRUE(d->tutorial->ActiveSelf());
    EXPECT_TRUE(d->tutorialShown);
    EventManager::DoFireDragStart(nullptr);
    EXPECT_FALSE(d->tutorial->ActiveSelf());
    // The second hint does nothing, because tutorialShown stays set after the drag has hidden the
    // tutorial.
    EventManager::DoFireShowTut();
    EXPECT_FALSE(d->tutorial->ActiveSelf());
}

TEST_F(LevelFlowTest, UnloadedLevelLeavesTheBusAtOnce) {
    Build(2);
    EventManager::DoFirePreLoadGame();
    const size_t withLevel = EventManager::OnLevelStart.Count();
    EventManager::DoFireUnloadLevel();
    // Checked before any frame runs: the level's handler must be gone from the bus as soon as the
    // unload returns, or a level on its way out would still answer a start.
    EXPECT_EQ(EventManager::OnLevelStart.Count(), withLevel - 1);
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(engine.Find("Level: 1"), nullptr);
}

TEST_F(LevelFlowTest, MusicStartsBeforeTheFirstFrameOnlyWhenOn) {
    GlobalPrefs::SetMusic(0);
    SceneObject* o = engine.CreateObject("GM");
    o->AddComponent<GameManager>();
    engine.RunFrames(1, 0.02);
    EXPECT_FALSE(Logged("PlayMusicSound(BG_Music)"));
    GlobalPrefs::SetMusic(1);
    // An odd time scale is set on purpose, so that the check below shows the new manager putting
    // it back to 1 as it is added, before a frame.
    nudge::Time::SetTimeScale(0.5f);
    SceneObject* o2 = engine.CreateObject("GM2");
    o2->AddComponent<GameManager>();
    EXPECT_FLOAT_EQ(nudge::Time::TimeScale(), 1.0f);
    EXPECT_EQ(nudge::Time::TargetFrameRate(), 60);
    engine.RunFrames(1, 0.02);
    // The log was not cleared in between, but the check above found no music entry, so this one
    // comes from the second manager.
    EXPECT_TRUE(Logged("PlayMusicSound(BG_Music)"));
}

TEST_F(LevelFlowTest, ResetLevelReloadsTheActiveScene) {
    int built = 0;
    // The builder counts its runs: one for the direct load and one for the reload make the 2
    // expected below.
    engine.RegisterScene(0, "game", [&built](nudge::Engine& e) {
        ++built;
        e.CreateObject("GameManager")->AddComponent<GameManager>();
    });
    engine.LoadSceneNow(0);
    engine.RunFrames(1, 0.02);
    SceneObject* before = engine.Find("GameManager");
    ASSERT_NE(before, nullptr);
    // The handle is what can be asked about the old object after the reload. The raw pointer must
    // not be used by then.
    nudge::Handle<SceneObject> old(before);
    EventManager::DoFireResetLevel();
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(old);
    ASSERT_NE(engine.Find("GameManager"), nullptr);
    // The old manager left the bus; only the new one listens.
    EXPECT_EQ(EventManager::OnResetLevel.Count(), 1u);
}

} // namespace
