// The timed mechanisms: the toilet's flush sequence, the spawners, the wood-chopping resets, the
// hammer's stations and blocks, the fading surface and the frog's snap sound. Times are read off
// the recorded bus events, sounds and spawned objects; the pause (time scale 0.0001) holds the
// game-time steps and lets the real-time ones run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/pool/object_pool.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/tween/tween_animation.h"
#include "game/mechanisms/fade_surface.h"
#include "game/mechanisms/frog.h"
#include "game/mechanisms/hammer_level.h"
#include "game/mechanisms/object_spawner.h"
#include "game/mechanisms/object_spawner_repeating.h"
#include "game/mechanisms/toilet.h"
#include "game/mechanisms/wood_level.h"
#include "tests/game/mechanisms/mechanism_fixture.h"

using namespace game;
using namespace game::testing;
using nudge::SceneObject;

namespace {

// Drives timed mechanisms in fixed frames and compares when their effects appear with the expected
// schedule. The tests start a sequence, note the real time, then run frames while a probe looks at
// the scene after each one; bus events, sounds and callbacks get their times from the recorder.
// Changing the time scale separates the two clocks: steps on real time keep their schedule under
// the pause, while steps on game time stand almost still. Spawned objects are found as active
// children of a parent, by name.
constexpr double kDt = 0.02;
// A step that falls due between two frames is seen at the next one, up to one frame late. The
// small extra absorbs rounding in the summed times.
constexpr double kTol = kDt + 1e-6;
// Not quite zero: 9 real seconds still add 0.0009 game seconds, far below the shortest step tested
// here.
constexpr float kPaused = 0.0001f;

// Looks at direct children with exactly this name, and leaves out those switched off.
int ActiveChildren(const SceneObject& o, const std::string& name) {
    int n = 0;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i)->Name() == name && o.Child(i)->ActiveSelf()) ++n;
    return n;
}

// Members are destroyed in reverse order, so the recorder goes first: it unhooks its observers and
// sets the time scale back to 1 while the engine still exists. A test may therefore end paused
// without slowing the next one.
struct TimedTest : ::testing::Test {
    nudge::Engine engine;
    Recorded rec;

    // Runs frames of kDt real seconds for the given real time, calling probe after each.
    void Run(double seconds, const std::function<void()>& probe = {}) {
        // Adding 0.5 rounds to the nearest frame count; a bare cast would drop a frame whenever
        // the division lands just under a whole number.
        int frames = int(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) {
            // Frames are run singly so that the probe sees each of them and its times are exact to
            // one frame.
            engine.RunFrames(1, kDt);
            if (probe) probe();
        }
    }
    // Real times at which the number of active children named name grew, one entry per new child.
    std::function<void()> WatchChildren(const SceneObject& parent, const std::string& name, std::vector<double>& at) {
        // The probe keeps references to the parent and the list, so both must outlive it. Its
        // count starts at 0, so children already active at the first call are reported as new.
        return [&parent, name, &at, last = 0]() mutable {
            int now = ActiveChildren(parent, name);
            // Children that appear in the same frame get one entry each with the same time, so a
            // wave of two drops adds two equal times.
            for (; last < now; ++last) at.push_back(nudge::Time::RealTime());
            // Follows the count down when children are switched off, so that later ones are
            // noticed again.
            if (now < last) last = now;
        };
    }
};

struct FlushCase {
    const char* name;
    float timeScale;
    bool waterFlows; // game-time steps run
};

class ToiletFlushTest : public TimedTest, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(ToiletFlushTest, TaskAndFlushControlOnRealTimeWaterAndFadeOnGameTime) {
    const FlushCase& c = GetParam();
    engine.BeginLifecycleBatch();
    SceneObject* toiletObj = engine.CreateObject("Toilet");
    SceneObject* left = engine.CreateObject("Spawn L", toiletObj);
    SceneObject* right = engine.CreateObject("Spawn R", toiletObj);
    left->SetPosition({-0.3f, 1.0f, 0.0f});
    right->SetPosition({0.3f, 1.0f, 0.0f});
    SceneObject* control = engine.CreateObject("Flush Button");
    auto* toilet = toiletObj->AddComponent<Toilet>();
    engine.EndLifecycleBatch();
    toilet->waterPrefab = MarkerTemplate("Drop");
    // Three points are given but a wave uses the first two. The third is not under the toilet and
    // stands at another place, so a drop made there would fail the position checks.
    toilet->waterSpawns = {left, right, engine.CreateObject("Unused Spawn")};
    toilet->flushObj = control;
    toilet->duration = 3.0f;
    toilet->sfxFlush = SoundType::Flush;

    const double t0 = nudge::Time::RealTime();
    nudge::Time::SetTimeScale(c.timeScale);
    toilet->Flush();
    std::vector<double> drops;
    // -1 means not seen yet, and would fail the time checks if it stayed.
    double hiddenFrom = -1, shownAgain = -1;
    auto watch = WatchChildren(*toiletObj, "Drop", drops);
    Run(9.0, [&] {
        watch();
        double now = nudge::Time::RealTime() - t0;
        if (!control->ActiveSelf() && hiddenFrom < 0) hiddenFrom = now;
        // The control is visible at the start, so being visible counts as a return only once it
        // has been seen hidden.
        if (control->ActiveSelf() && hiddenFrom >= 0 && shownAgain < 0) shownAgain = now;
    });

    EXPECT_EQ(rec.Count("OnTaskComplete"), 1);
    EXPECT_NEAR(rec.RealAt("OnTaskComplete") - t0, 0.5, kTol);
    EXPECT_NEAR(rec.RealAt("PlaySound(Flush)") - t0, 0.5, kTol);
    EXPECT_NEAR(hiddenFrom, 0.5, kTol);
    // The flush begins 0.5 s after the call and lasts 3, so 0.5 + 3.0 = 3.5. This holds under the
    // pause as well, since the control runs on real time.
    EXPECT_NEAR(shownAgain, 3.5, kTol) << "the control comes back duration real seconds after the flush start";
    if (c.waterFlows) {
        // 50 waves of two drops. The first wave comes 0.1 s after the flush begins, at 0.6, and
        // the last at 0.6 + 49 * 0.1 = 5.5; the fade follows 2 s later, at 7.5.
        ASSERT_EQ(drops.size(), 100u);
        EXPECT_NEAR(drops[0] - t0, 0.6, kTol);
        EXPECT_NEAR(drops[1] - t0, 0.6, kTol);
        EXPECT_NEAR(drops[99] - t0, 5.5, kTol);
        EXPECT_NEAR(rec.RealAt("OnPlayFade") - t0, 7.5, kTol);
        // The recorder answers the fade by running its callback at once, so the level's end can be
        // seen with no fade controller in the scene.
        EXPECT_EQ(rec.Count("OnLevelComplete"), 1);
        // The two drops of a wave come out at the first two spawn points, under the toilet.
        for (size_t i = 0; i < toiletObj->ChildCount(); ++i) {
            SceneObject* d = toiletObj->Child(i);
            if (d->Name() != "Drop") continue;
            EXPECT_TRUE(nudge::ObjectPool::Of(engine).IsPooled(d));
            EXPECT_NEAR(d->Position().y, 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(d->Position().x), 0.3f, 1e-4f);
        }
    } else {
        EXPECT_TRUE(drops.empty()) << "no game time passes while paused";
        EXPECT_EQ(rec.Count("OnPlayFade"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ToiletFlushTest,
                         ::testing::Values(FlushCase{"Running", 1.0f, true}, FlushCase{"Paused", kPaused, false}),
                         [](const ::testing::TestParamInfo<FlushCase>& i) { return std::string(i.param.name); });

TEST_F(TimedTest, ToiletFlushedTwiceRunsTheWholeSequenceTwice) {
    SceneObject* toiletObj = engine.CreateObject("Toilet");
    SceneObject* a = engine.CreateObject("A", toiletObj);
    SceneObject* b = engine.CreateObject("B", toiletObj);
    auto* toilet = toiletObj->AddComponent<Toilet>();
    toilet->waterPrefab = MarkerTemplate("Drop");
    toilet->waterSpawns = {a, b};
    toilet->Flush();
    Run(1.0);
    // Comes while the first sequence is still dropping water, which lasts until 5.5. The second
    // runs beside it, one second later, with its last wave at 6.5 and its fade at 8.5, inside the
    // 10 s run in total. Neither cancels the other, hence 2 * 100 drops.
    toilet->Flush();
    Run(9.0);
    EXPECT_EQ(rec.Count("OnTaskComplete"), 2);
    EXPECT_EQ(ActiveChildren(*toiletObj, "Drop"), 200);
    EXPECT_EQ(rec.Count("OnPlayFade"), 2);
    EXPECT_EQ(rec.Count("OnLevelComplete"), 2);
}

TEST_F(TimedTest, ToiletWithOneSpawnPointSpawnsWhatItCan) {
    SceneObject* toiletObj = engine.CreateObject("Toilet");
    auto* toilet = toiletObj->AddComponent<Toilet>();
    toilet->waterPrefab = MarkerTemplate("Drop");
    toilet->waterSpawns = {engine.CreateObject("Only", toiletObj)};
    toilet->Flush();
    Run(8.0);
    // Each of the 50 waves drops one instead of two. The missing second point neither stops the
    // sequence nor keeps the level from completing.
    EXPECT_EQ(ActiveChildren(*toiletObj, "Drop"), 50);
    EXPECT_EQ(rec.Count("OnLevelComplete"), 1);
}

struct RepeatingCase {
    const char* name;
    int amount;
    float every;
    std::vector<double> spawns; // real seconds after the start
    double callback;
};

class RepeatingSpawnerTest : public TimedTest, public ::testing::WithParamInterface<RepeatingCase> {};

TEST_P(RepeatingSpawnerTest, SpawnsOnGameTimeAndCallsBackOnce) {
    const RepeatingCase& c = GetParam();
    SceneObject* at = engine.CreateObject("Spawner");
    at->SetPosition({1.0f, 2.0f, 0.0f});
    auto* spawner = at->AddComponent<ObjectSpawnerRepeating>();
    spawner->spawnAmount = c.amount;
    spawner->spawnOverTime = c.every;
    spawner->objPrefab = MarkerTemplate("Ball");
    // Goes into the same record list as the bus events, so the callback gets a time as well as a
    // count.
    spawner->spawnFinishedCallback.AddListener([this] { rec.Add("finished"); });
    std::vector<double> spawns;
    auto watch = WatchChildren(*at, "Ball", spawns);
    const double t0 = nudge::Time::RealTime();
    spawner->SpawnObjectRepeating();
    // Looks before any frame has run, because the first object is spawned inside the call itself
    // and belongs at time 0.
    watch();
    // Runs 2 s past the expected callback, so an extra spawn or a second callback would show up in
    // the counts.
    Run(c.amount * c.every + 2.0, watch);

    ASSERT_EQ(spawns.size(), c.spawns.size());
    for (size_t i = 0; i < spawns.size(); ++i) EXPECT_NEAR(spawns[i] - t0, c.spawns[i], kTol) << "spawn " << i;
    EXPECT_EQ(rec.Count("finished"), 1);
    // The callback waits one more interval after the last spawn: spawns at 0, 1 and 2 finish at 3.
    // With an amount of 0 it comes at once.
    EXPECT_NEAR(rec.RealAt("finished") - t0, c.callback, kTol);
    for (size_t i = 0; i < at->ChildCount(); ++i) {
        EXPECT_NEAR(at->Child(i)->Position().x, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(at->Child(i)->Rotation(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RepeatingSpawnerTest,
                         ::testing::Values(RepeatingCase{"ThreeEverySecond", 3, 1.0f, {0.0, 1.0, 2.0}, 3.0},
                                           RepeatingCase{"None", 0, 1.0f, {}, 0.0}),
                         [](const ::testing::TestParamInfo<RepeatingCase>& i) { return std::string(i.param.name); });

TEST_F(TimedTest, RepeatingSpawnerStartedTwiceRunsTwoIndependentRuns) {
    SceneObject* at = engine.CreateObject("Spawner");
    auto* spawner = at->AddComponent<ObjectSpawnerRepeating>();
    spawner->spawnAmount = 2;
    spawner->spawnOverTime = 0.5f;
    spawner->objPrefab = MarkerTemplate("Ball");
    int finished = 0;
    spawner->spawnFinishedCallback.AddListener([&] { ++finished; });
    spawner->SpawnObjectRepeating();
    Run(0.2);
    // The first run has spawned at 0 and is due again at 0.5; this one spawns at 0.2 and 0.7. Each
    // keeps its own count, so there are four balls and two callbacks. A shared count would stop at
    // two balls.
    spawner->SpawnObjectRepeating();
    Run(2.0);
    EXPECT_EQ(ActiveChildren(*at, "Ball"), 4);
    EXPECT_EQ(finished, 2);
}

struct RandomCase {
    const char* name;
    bool repeat;
    bool autoFirst;
    int amount;
    int calls; // SpawnObject calls right after the start
    int prefabs;
    int expectSpawned;
    int expectFinished;
    bool expectWarning;
};

class RandomSpawnerTest : public TimedTest, public ::testing::WithParamInterface<RandomCase> {};

// Checks the total, the single report and the warning for each way of starting. The mode fields
// are set inside the batch, so they are in place when the spawner starts.
TEST_P(RandomSpawnerTest, SpawnsUpToItsAmountAndReportsOnce) {
    const RandomCase& c = GetParam();
    nudge::LogCapture logs;
    engine.BeginLifecycleBatch();
    SceneObject* at = engine.CreateObject("Spawner");
    auto* spawner = at->AddComponent<ObjectSpawner>();
    spawner->repeat = c.repeat;
    spawner->autoFirstSpawn = c.autoFirst;
    spawner->spawnAmount = c.amount;
    spawner->spawnOverTime = 0.5f;
    // Makes the choice between prefabs repeatable. The checks add up both names, so they do not
    // depend on which one is picked.
    spawner->seed = 7;
    const char* names[] = {"Apple", "Pear"};
    // A case may ask for two prefabs at most, the length of names.
    for (int i = 0; i < c.prefabs; ++i) spawner->objPrefabs.push_back(MarkerTemplate(names[i]));
    engine.EndLifecycleBatch();
    // Added before the first frame, so a finish reported as early as that frame is counted too.
    spawner->spawnFinishedCallback.AddListener([this] { rec.Add("finished"); });
    engine.RunFrames(1, kDt);
    for (int i = 0; i < c.calls; ++i) spawner->SpawnObject();
    Run(3.0);
    EXPECT_EQ(spawner->spawnedCount, c.expectSpawned);
    EXPECT_EQ(ActiveChildren(*at, "Apple") + ActiveChildren(*at, "Pear"), c.expectSpawned);
    EXPECT_EQ(rec.Count("finished"), c.expectFinished);
    EXPECT_EQ(logs.Contains("No object prefabs assigned for spawning."), c.expectWarning);
}

// In the first case three calls meet an amount of 2: the third neither spawns nor reports again.
// With no prefabs a call warns, and neither the count nor the finish moves. With an amount of 0
// the finish is reported once, although both an automatic first spawn and a call ask for an
// object.
INSTANTIATE_TEST_SUITE_P(Modes, RandomSpawnerTest,
                         ::testing::Values(RandomCase{"OnCallsStopsAtItsAmount", false, false, 2, 3, 2, 2, 1, false},
                                           RandomCase{"AutoFirstThenRepeating", true, true, 3, 0, 2, 3, 1, false},
                                           RandomCase{"RepeatingFromNothing", true, false, 2, 0, 1, 2, 1, false},
                                           RandomCase{"NoPrefabsWarns", false, false, 2, 1, 0, 0, 0, true},
                                           RandomCase{"AmountZeroIsFinishedAtOnce", false, true, 0, 1, 1, 0, 1, false}),
                         [](const ::testing::TestParamInfo<RandomCase>& i) { return std::string(i.param.name); });

TEST_F(TimedTest, RandomSpawnerRepeatingSpacesItsSpawnsByGameTime) {
    SceneObject* at = engine.CreateObject("Spawner");
    auto* spawner = at->AddComponent<ObjectSpawner>();
    spawner->repeat = true;
    spawner->spawnAmount = 3;
    spawner->spawnOverTime = 0.5f;
    spawner->objPrefabs = {MarkerTemplate("Apple")};
    std::vector<double> spawns;
    const double t0 = nudge::Time::RealTime();
    // Each of the three runs gets a new watcher that counts from 0. That works because nothing has
    // spawned before the last run; otherwise the older children would be listed again.
    Run(0.2, WatchChildren(*at, "Apple", spawns));
    nudge::Time::SetTimeScale(kPaused);
    Run(2.0, WatchChildren(*at, "Apple", spawns));
    EXPECT_TRUE(spawns.empty()) << "paused: no game time passes";
    nudge::Time::SetTimeScale(1.0f);
    const double resumed = nudge::Time::RealTime();
    Run(2.0, WatchChildren(*at, "Apple", spawns));
    ASSERT_EQ(spawns.size(), 3u);
    // 0.2 s of the 0.5 s interval had passed before the pause, which leaves 0.3 after it. The
    // tolerance is doubled because both the start of the wait and the resumption can be off by a
    // frame.
    EXPECT_NEAR(spawns[0] - resumed, 0.3, 2 * kTol);
    EXPECT_NEAR(spawns[1] - spawns[0], 0.5, kTol);
    EXPECT_NEAR(spawns[2] - spawns[1], 0.5, kTol);
    (void)t0;
}

struct WoodScene {
    SceneObject* level;
    SceneObject* parent;
    SceneObject* log;
    std::vector<SceneObject*> fakes;
    WoodLevel* wood;
};

WoodScene MakeWood(nudge::Engine& engine) {
    WoodScene s{};
    engine.BeginLifecycleBatch();
    s.level = engine.CreateObject("Level");
    s.parent = engine.CreateObject("Block", s.level);
    // The block and the log stand at different places, so the check on the first spawned log shows
    // that it takes the log's position and not its parent's.
    s.parent->SetPosition({0.0f, -2.0f, 0.0f});
    s.log = engine.CreateObject("Log", s.level);
    s.log->SetPosition({0.5f, -1.0f, 0.0f});
    // Turned on purpose: spawned logs are expected at rotation 0, so copying the template's
    // rotation would be noticed.
    s.log->SetRotation(30.0f);
    // Two decoration logs stand for two further logs, so with the one spawned at the start there
    // are three to cut.
    for (int i = 0; i < 2; ++i) s.fakes.push_back(engine.CreateObject("Fake " + std::to_string(i), s.level));
    s.wood = s.level->AddComponent<WoodLevel>();
    s.wood->parent = s.parent;
    s.wood->log = s.log;
    for (SceneObject* f : s.fakes) s.wood->fakeLogs.emplace_back(f);
    // The lower limit is given as -1 so the test can see that it has become 0 after the first
    // frame.
    s.wood->jointLimits = {-1.0f, 1.0f};
    engine.EndLifecycleBatch();
    return s;
}

TEST_F(TimedTest, WoodLevelSpawnsEachLogThreeSecondsAfterItsCutAndReportsOnceAfterTheLast) {
    WoodScene s = MakeWood(engine);
    int allCut = 0;
    s.wood->onAllLogsCut.AddListener([&] { ++allCut; });
    engine.RunFrames(1, kDt);
    EXPECT_FALSE(s.log->ActiveSelf()) << "the template log hides before the first frame";
    EXPECT_FLOAT_EQ(s.wood->jointLimits.min, 0.0f);
    ASSERT_EQ(ActiveChildren(*s.parent, "Log"), 1);
    SceneObject* first = s.wood->currentLog.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(nudge::ObjectPool::Of(engine).IsPooled(first));
    EXPECT_NEAR(first->Position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(first->Position().y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(first->Rotation(), 0.0f) << "logs spawn without rotation";

    // Each pass cuts the current log and watches for 4 s, past the 2 s at which the log hides and
    // the 3 s at which its successor comes. Cuts 1 and 2 use up decorations 1 and 0; cut 3 finds
    // none left, so it brings the final report instead of a new log.
    for (int cut = 1; cut <= 3; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        // Kept from before the cut, because currentLog moves on to the next log during the run and
        // the old one must still be checked for hiding.
        SceneObject* current = s.wood->currentLog.Get();
        const double t0 = nudge::Time::RealTime();
        s.wood->CheckLogs();
        double hidden = -1, next = -1;
        Run(4.0, [&] {
            double now = nudge::Time::RealTime() - t0;
            if (hidden < 0 && !current->ActiveSelf()) hidden = now;
            if (next < 0 && s.wood->currentLog.Get() != current) next = now;
        });
        EXPECT_NEAR(hidden, 2.0, kTol);
        if (cut < 3) {
            EXPECT_NEAR(next, 3.0, kTol);
            EXPECT_EQ(rec.Count("OnDragEndManually"), cut);
            EXPECT_FALSE(s.fakes[size_t(2 - cut)]->ActiveSelf()) << "the last decoration log goes first";
            EXPECT_EQ(allCut, 0);
        } else {
            EXPECT_LT(next, 0) << "no log after the last one";
            EXPECT_EQ(allCut, 1);
        }
    }
    // Nothing may follow the last cut: no second report, and still just two ended drags, one for
    // each log that was replaced.
    Run(3.0);
    EXPECT_EQ(allCut, 1);
    EXPECT_EQ(rec.Count("OnDragEndManually"), 2);
    EXPECT_EQ(s.wood->currentLogCount, 3);
}

struct HammerCase {
    const char* name;
    float timeScale;
    bool hammerArrives; // the move runs on game time
};

class HammerTest : public TimedTest, public ::testing::WithParamInterface<HammerCase> {};

// Two calls overlap, 0.2 s apart, in each case. The new blocks must arrive on the same schedule
// whether or not the game is paused, while the hammer's move and the pin at its end depend on the
// time scale.
TEST_P(HammerTest, BlocksFollowOnRealTimeAndTheHammerOnGameTime) {
    const HammerCase& c = GetParam();
    engine.BeginLifecycleBatch();
    SceneObject* level = engine.CreateObject("Level");
    SceneObject* hammer = engine.CreateObject("Hammer", level);
    hammer->SetPosition({0.0f, 3.0f, 0.0f});
    SceneObject* belt = engine.CreateObject("Belt", level);
    belt->SetPosition({0.0f, -1.0f, 0.0f});
    SceneObject* left = engine.CreateObject("Left", level);
    left->SetPosition({-2.0f, 1.0f, 0.0f});
    SceneObject* pinLeft = engine.CreateObject("Pin Left", level);
    SceneObject* button = engine.CreateObject("Button", level);
    pinLeft->SetActive(false);
    button->SetActive(false);
    auto* h = level->AddComponent<HammerLevel>();
    h->hammer = hammer;
    h->woodenBlockParent = belt;
    // The block's own position is relative to the belt at (0, -1), so (0.5, 0.25) becomes (0.5,
    // -0.75) in the world. Its GoBack tween does not play by itself, so a block found at x -3 has
    // been sent there by the level.
    h->woodenBlockPrefab = TemplateFromText(R"({ "kind": "template", "version": 1, "root": { "name": "Block",
        "transform": { "position": [0.5, 0.25, 0] },
        "components": [ { "type": "TweenAnimation", "fields": { "id": "GoBack", "autoPlay": false,
            "animationType": "LocalMove", "endValue": [-3, 0, 0], "duration": 0.3 } } ] } })",
                                            "block.json");
    h->leftPos = left;
    h->jointLeft = pinLeft;
    h->btn = button;
    engine.EndLifecycleBatch();
    engine.RunFrames(1, kDt);
    SceneObject* firstBlock = h->woodenBlock.Get();
    ASSERT_NE(firstBlock, nullptr);
    EXPECT_EQ(firstBlock->Parent(), belt);
    EXPECT_NEAR(firstBlock->Position().x, 0.5f, 1e-5f) << "the block takes the parent's space";
    EXPECT_NEAR(firstBlock->Position().y, -0.75f, 1e-5f);

    nudge::Time::SetTimeScale(c.timeScale);
    std::vector<double> blocks;
    auto watch = WatchChildren(*belt, "Block", blocks);
    watch();
    // The first block is already on the belt, and the call above lists it. Clearing the list while
    // the watcher keeps its count leaves the blocks that come after t0.
    blocks.clear();
    const double t0 = nudge::Time::RealTime();
    h->SpawnNext();
    EXPECT_TRUE(button->ActiveSelf()) << "the button shows at the first call";
    Run(0.2, watch);
    h->SpawnNext();
    Run(1.0, watch);

    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_NEAR(blocks[0] - t0, 0.5, kTol);
    // Each block comes 0.5 real seconds after its own call: the second call was made at 0.2, so
    // its block is due at 0.7.
    EXPECT_NEAR(blocks[1] - t0, 0.7, kTol);
    EXPECT_EQ(rec.Count("OnDragEndManually"), 2);
    // Three blocks have been spawned by now, counting the one from the first frame.
    EXPECT_FLOAT_EQ(h->counter, 3.0f);
    if (c.hammerArrives) {
        EXPECT_NEAR(hammer->Position().x, -2.0f, 1e-4f);
        EXPECT_TRUE(pinLeft->ActiveSelf());
        EXPECT_NEAR(firstBlock->Position().x, -3.0f, 1e-4f) << "GoBack played on the block in play";
    } else {
        // The tolerance is wider than in the running case because the pause is a very slow clock,
        // not a stop, and the move may have crept a little.
        EXPECT_NEAR(hammer->Position().x, 0.0f, 1e-2f);
        // The pin belongs to the arrival, so it stays hidden while the hammer is still on its way.
        EXPECT_FALSE(pinLeft->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, HammerTest,
                         ::testing::Values(HammerCase{"Running", 1.0f, true}, HammerCase{"Paused", kPaused, false}),
                         [](const ::testing::TestParamInfo<HammerCase>& i) { return std::string(i.param.name); });

TEST_F(TimedTest, HammerStationsShowOnePinAtATimeAroundTheCycle) {
    SceneObject* level = engine.CreateObject("Level");
    SceneObject* hammer = engine.CreateObject("Hammer", level);
    auto* h = level->AddComponent<HammerLevel>();
    h->hammer = hammer;
    SceneObject* stations[3];
    SceneObject* pins[3];
    for (int i = 0; i < 3; ++i) {
        stations[i] = engine.CreateObject("Station", level);
        // Stations stand at x -1, 0 and 1, so station i is expected at i - 1 and shares its index
        // with its pin.
        stations[i]->SetPosition({float(i) - 1.0f, 0.0f, 0.0f});
        pins[i] = engine.CreateObject("Pin", level);
        pins[i]->SetActive(false);
    }
    h->leftPos = stations[0];
    h->centerPos = stations[1];
    h->rightPos = stations[2];
    h->jointLeft = pins[0];
    h->jointCenter = pins[1];
    h->jointRight = pins[2];
    struct Step {
        void (HammerLevel::*move)();
        int station;
    };
    // Ends where it began, so the step from right to left is covered and the first pin has to come
    // back after being hidden.
    const Step steps[] = {{&HammerLevel::GoToLeft, 0},
                          {&HammerLevel::GoToCenter, 1},
                          {&HammerLevel::GoToRight, 2},
                          {&HammerLevel::GoToLeft, 0}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        (h->*s.move)();
        Run(0.6);
        EXPECT_NEAR(hammer->Position().x, float(s.station) - 1.0f, 1e-4f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pins[i]->ActiveSelf(), i == s.station) << "pin " << i;
        // n was already raised for the trace text, so it equals the number of moves made: one
        // ended drag for each.
        EXPECT_EQ(rec.Count("OnDragEndManually"), n);
    }
    h->EndDrag();
    EXPECT_EQ(rec.Count("OnDragEndManually"), n + 1);
}

TEST_F(TimedTest, FadeSurfaceFadesToAFifthAlphaAndBackKillingTheRunningFade) {
    SceneObject* o = engine.CreateObject("Surface");
    auto* shape = o->AddComponent<nudge::SplineShapeRenderer>();
    shape->fillColor = {0.2f, 0.6f, 0.9f, 1.0f};
    shape->outlineColor = {0.1f, 0.1f, 0.1f, 0.5f};
    auto* fade = o->AddComponent<FadeSurface>();
    fade->targetSprite = shape;
    fade->duration = 1.0f;
    engine.RunFrames(1, kDt);
    // The target colour comes from the shape's own fill with the alpha set to 0.2, so it must be
    // read after the first frame.
    EXPECT_FLOAT_EQ(fade->fadeColor.a, 0.2f);
    EXPECT_FLOAT_EQ(fade->fadeColor.b, 0.9f);

    fade->FadeOut();
    Run(1.1);
    EXPECT_NEAR(shape->fillColor.a, 0.2f, 1e-4f);
    // The outline starts at alpha 0.5 and is scaled with the fill: 0.5 * 0.2 = 0.1. Giving it the
    // fill's alpha would make a faint outline stronger than it was drawn.
    EXPECT_NEAR(shape->outlineColor.a, 0.1f, 1e-4f) << "the outline keeps its share of alpha";
    EXPECT_FALSE(fade->fadeTween.IsActive()) << "cleared when done";

    fade->FadeIn();
    // Half of the 1 s fade, so the alpha is caught strictly between its two ends.
    Run(0.5);
    float midway = shape->fillColor.a;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1.0f);
    fade->FadeOut(); // replaces the fade in from where it is
    Run(0.1);
    // Were the fade in still running, or the fade out started from full alpha, the value would not
    // be below midway so soon.
    EXPECT_LT(shape->fillColor.a, midway);
    fade->ResetTween();
    float stopped = shape->fillColor.a;
    Run(1.0);
    // A whole second passes, as long as a full fade, so a tween that survived the reset would have
    // moved the alpha.
    EXPECT_FLOAT_EQ(shape->fillColor.a, stopped);
    fade->FadeIn();
    Run(1.1);
    EXPECT_NEAR(shape->fillColor.a, 1.0f, 1e-4f);
    // The outline returns to its own 0.5 and not to 1, even after fades that were cut short, so
    // its share of alpha is not lost on the way.
    EXPECT_NEAR(shape->outlineColor.a, 0.5f, 1e-4f);
}

// The same call is made before a fly sticks, while it is attached and after it is eaten. It adds a
// sound in the middle state alone, once per call, which is why the count ends at 2.
TEST_F(TimedTest, FrogSnapsOnlyWhileAFlyIsAttached) {
    auto* frog = engine.CreateObject("Frog")->AddComponent<Frog>();
    frog->tongueSnap = SoundType::TongueSnap;
    engine.RunFrames(1, kDt);
    frog->PlayTongueSnapSound();
    EXPECT_EQ(rec.Count("PlaySound(TongueSnap)"), 0);
    frog->OnFlyAttached();
    EXPECT_EQ(rec.Count("OnDragEndManually"), 1) << "the player's drag ends when the fly sticks";
    frog->PlayTongueSnapSound();
    frog->PlayTongueSnapSound();
    EXPECT_EQ(rec.Count("PlaySound(TongueSnap)"), 2);
    frog->OnFlyConsumed();
    frog->PlayTongueSnapSound();
    EXPECT_EQ(rec.Count("PlaySound(TongueSnap)"), 2);
}

} // namespace
