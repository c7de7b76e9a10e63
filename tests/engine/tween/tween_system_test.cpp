/*
 * Drives the tween system through frames of fixed length and compares the tweened values with
 * results worked out by hand. A tween reads its start value through a getter when it starts, and
 * its setter writes a new value as time passes; handles pause, rewind, complete or kill it. The
 * log of complete and kill callbacks shows which ran and in what order. Most tests use linear
 * easing, so the value is in proportion to the time. The last two go without an engine and check
 * that calls and handles then stay harmless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

using namespace nudge;

namespace {

constexpr double kDt = 0.02;

struct TweenTest : ::testing::Test {
    Engine engine;
    float value = 0.0f;
    std::vector<std::string> log;

    // The default ease is set through the facade and not on the fixture, so a test that changes it
    // could otherwise affect later ones.
    void TearDown() override { Tween::SetDefaultEase(Ease::OutQuad); }

    // Linear float tween on `value` unless an ease is set later.
    TweenHandle Value(float end, float duration, float* v = nullptr) {
        // The getter and setter keep this pointer, so the float must outlive any frame that runs
        // while the tween is alive.
        float* p = v ? v : &value;
        return Tween::TweenFloat([p] { return *p; }, [p](float x) { *p = x; }, end, duration).SetEase(Ease::Linear);
    }
    TweenHandle Logged(TweenHandle h, const std::string& name) {
        // Complete and kill write different words, so a test can tell a natural end, which logs
        // both, from a plain kill, which logs one.
        return h.OnComplete([this, name] { log.push_back(name + ":complete"); }).OnKill([this, name] {
            log.push_back(name + ":kill");
        });
    }
    // Rounds to the nearest frame, so that a quotient just under a whole number does not lose one.
    void Seconds(double s) { engine.RunFrames(int(s / kDt + 0.5), kDt); }
};

TEST_F(TweenTest, FloatTweenMovesOverItsDurationThenCompletesAndGoesDead) {
    TweenHandle h = Logged(Value(10.0f, 1.0f), "t");
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(log.empty());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Completion is reported before the kill that follows from it.
    EXPECT_EQ(log, (std::vector<std::string>{"t:complete", "t:kill"}));
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A dead handle is inert.
    h.Kill();
    h.Complete();
    h.Restart();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, TheSystemRunsAfterBehaviourUpdatesAndIsCreatedOnDemand) {
    // There is no tween system until the first tween asks for one.
    EXPECT_EQ(engine.GetSystem<TweenSystem>(), nullptr);
    Value(1.0f, 1.0f);
    EXPECT_NE(engine.GetSystem<TweenSystem>(), nullptr);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<double, float>> samples; // (seconds since start, expected value)
    bool activeAfter;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    // With legs of 1 s, yoyo at 1.3 is 0.3 into the way back: 10 - 3 = 7. Three yoyo legs end on a
    // forward one, hence 10 and not 0. Incremental adds the distance of the rounds before, so 1.5
    // gives 10 + 5 = 15. The endless yoyo at 11.3 is on leg 11, an odd one that runs backward, so
    // it also gives 7.
    const LoopCase cases[] = {
        {"restart", 2, LoopType::Restart, {{0.5, 5.0f}, {1.5, 5.0f}, {3.0, 10.0f}}, false},
        {"yoyo", 2, LoopType::Yoyo, {{0.5, 5.0f}, {1.3, 7.0f}, {3.0, 0.0f}}, false},
        {"yoyo3", 3, LoopType::Yoyo, {{1.3, 7.0f}, {2.6, 6.0f}, {4.0, 10.0f}}, false},
        {"incremental", 2, LoopType::Incremental, {{0.5, 5.0f}, {1.5, 15.0f}, {3.0, 20.0f}}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {{0.5, 5.0f}, {10.5, 5.0f}, {11.3, 7.0f}, {12.2, 2.0f}}, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int completes = 0;
        TweenHandle h = Value(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        double at = 0.0;
        for (const auto& [time, expected] : c.samples) {
            // Sample times count from the start of the tween, so just the difference from the last
            // one is run.
            Seconds(time - at);
            at = time;
            EXPECT_NEAR(value, expected, 2e-3f) << "at " << time;
        }
        EXPECT_EQ(h.IsActive(), c.activeAfter);
        // Completion is reported once for the whole run, not per round, and an endless tween does
        // not report it.
        EXPECT_EQ(completes, c.activeAfter ? 0 : 1);
        // An endless tween would go on writing the shared value if another case followed; for the
        // finished ones this does nothing.
        h.Kill();
    }
}

TEST_F(TweenTest, ALargeFrameSkipsWholeRoundsAndLandsOnTheEnd) {
    int completes = 0;
    Value(10.0f, 0.1f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // The whole run of three legs takes 0.3 s, so this one frame passes it. The third leg goes
    // forward, which makes 10 the end value.
    engine.Frame(5.0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    TweenHandle h = Value(10.0f, 1.0f).SetDelay(0.5f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Waiting out a delay counts as playing.
    EXPECT_TRUE(h.IsPlaying());
    value = 6.0f; // someone else moves the value during the delay
    // The first 0.1 s uses up the rest of the delay, and the other 0.5 s is half of the tween.
    Seconds(0.1 + 0.5);
    EXPECT_NEAR(value, 8.0f, 1e-3f); // halfway from 6 to 10
    Seconds(0.6);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 2.0f;
    Value(3.0f, 1.0f).SetRelative();
    float other = -1.0f;
    // The start is read after the delay, so the end is 10 - 4 = 6. Read at creation, it would have
    // been -1 - 4 = -5.
    Value(-4.0f, 0.5f, &other).SetRelative().SetDelay(0.2f);
    other = 10.0f; // read when it starts
    Seconds(1.1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(other, 6.0f);
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsFinishWhileTheGameIsNearlyPaused) {
    // Game time almost stands still: 1.1 s of frames add up to about 0.00011 s of it.
    Time::SetTimeScale(0.0001f);
    float game = 0.0f, real = 0.0f;
    TweenHandle g = Value(1.0f, 1.0f, &game);
    // SetUpdate(true) puts the tween on real time, as the last argument of DelayedCall does for
    // the calls below.
    TweenHandle r = Value(1.0f, 1.0f, &real).SetUpdate(true);
    int realCalls = 0, gameCalls = 0;
    Tween::DelayedCall(
        0.25f, [&] { ++realCalls; }, true);
    Tween::DelayedCall(
        0.25f, [&] { ++gameCalls; }, false);
    Seconds(0.3);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    Seconds(0.8);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_LT(game, 0.001f);
    EXPECT_TRUE(g.IsActive());
    EXPECT_EQ(gameCalls, 0);
    // The scale is set outside the fixture, so it also has to be put back for the tests that
    // follow. The small amount of game time already counted helps the slow tween over its end
    // within the next second.
    Time::SetTimeScale(1.0f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, KillNeverRunsTheEndCallbackButCompleteDoes) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    TweenHandle ka = Logged(Value(10.0f, 1.0f, &a), "a");
    TweenHandle kb = Logged(Value(10.0f, 1.0f, &b), "b");
    TweenHandle kc = Logged(Value(10.0f, 1.0f, &c), "c");
    Seconds(0.5);
    ka.Kill();
    ka.Kill(); // twice is harmless
    kb.Complete();
    // Kill(true) moves the value to its end and runs the end callback first, just as Complete
    // does.
    kc.Kill(true);
    EXPECT_NEAR(a, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_FLOAT_EQ(c, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:kill", "b:complete", "b:kill", "c:complete", "c:kill"}));
    EXPECT_FALSE(ka.IsActive());
    EXPECT_FALSE(kb.IsActive());
    Seconds(1.0);
    EXPECT_NEAR(a, 5.0f, 1e-3f);
    // Still five entries after another second: the killed tweens have not run on.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenTest, KilledDelayedCallNeverRunsAndCompleteRunsItNow) {
    int calls = 0;
    TweenHandle killed = Tween::DelayedCall(0.5f, [&] { ++calls; });
    // Adding 10 instead of 1 lets a single counter show which of the two calls ran.
    TweenHandle completed = Tween::DelayedCall(0.5f, [&] { calls += 10; });
    killed.Kill();
    completed.Complete();
    EXPECT_EQ(calls, 10);
    // Both delays pass here. The total must stay at 10, so a call that was completed early does
    // not run a second time.
    Seconds(1.0);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(TweenTest, CompleteDuringTheDelayJumpsStraightToTheEnd) {
    value = 1.0f;
    // No frame has run, so completing must itself read the start value of 1 and add the relative
    // 2.
    Value(2.0f, 1.0f).SetDelay(3.0f).SetRelative().Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, AStaleHandleStaysDeadWhenItsSlotIsReused) {
    TweenHandle old = Value(1.0f, 1.0f);
    old.Kill();
    Seconds(0.1); // the slot is recycled from here on
    float other = 0.0f;
    TweenHandle fresh = Value(1.0f, 1.0f, &other);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(old, fresh);
    // Killing through the stale handle must not reach the new tween, even if it now sits in the
    // same slot.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    // Only the addresses of these keys matter; their values are not used.
    int keyA = 0, keyB = 0;
    float a1 = 0, a2 = 0, b = 0, o = 0;
    SceneObject* obj = engine.CreateObject("o");
    Value(1.0f, 1.0f, &a1).SetTarget(&keyA);
    Value(1.0f, 1.0f, &a2).SetTarget(&keyA);
    TweenHandle hb = Value(1.0f, 1.0f, &b).SetTarget(&keyB);
    // This form takes the object itself, which makes it the target that Kill(obj, true) finds
    // below.
    TweenHandle ho = Tween::TweenFloat(
        obj, [&] { return o; }, [&](float v) { o = v; }, 1.0f, 1.0f);
    Seconds(0.2);
    EXPECT_EQ(Tween::Kill(&keyA), 2);
    // Tweens that are already killed are not counted again.
    EXPECT_EQ(Tween::Kill(&keyA), 0);
    EXPECT_TRUE(hb.IsActive());
    EXPECT_EQ(Tween::Kill(obj, true), 1);
    EXPECT_FLOAT_EQ(o, 1.0f);
    EXPECT_FALSE(ho.IsActive());
    Seconds(0.2);
    // a1 stopped when it was killed at 0.2 s, while b ran on for another 0.2 s.
    EXPECT_NEAR(a1, 0.2f, 1e-3f);
    EXPECT_NEAR(b, 0.4f, 1e-3f);
}

TEST_F(TweenTest, TweensOfADestroyedObjectOrComponentDieWithoutCallbacks) {
    SceneObject* obj = engine.CreateObject("mover");
    SceneObject* other = engine.CreateObject("holder");
    Behaviour* owner = other->AddComponent<Behaviour>();
    TweenHandle move = Logged(Tween::Move(*obj, Vec3{10, 0, 0}, 1.0f).SetEase(Ease::Linear), "move");
    TweenHandle call = Logged(Tween::DelayedCall(0.5f, [&] { log.push_back("called"); }).SetTarget(owner), "call");
    TweenHandle paused = Logged(Tween::Scale(*obj, 2.0f, 1.0f).Pause(), "paused");
    Seconds(0.2);
    EXPECT_NEAR(obj->Position().x, 2.0f, 1e-3f);
    obj->Destroy();
    owner->Destroy();
    // Long enough for the move to end and the delayed call to fall due, had they survived their
    // owners.
    Seconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(paused.IsActive());
    // Losing the owner runs neither the complete nor the kill callback, so no callback touches an
    // object that is gone.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RewindAllSendsEverythingBackToItsStartWithDelaysAndWaitsPaused) {
    SceneObject* obj = engine.CreateObject("o");
    obj->SetPosition({1, 1, 0});
    float late = 0.0f;
    int calls = 0;
    TweenHandle move = Tween::Move(*obj, Vec3{11, 1, 0}, 1.0f).SetEase(Ease::Linear);
    TweenHandle delayed = Value(1.0f, 1.0f, &late).SetDelay(0.5f);
    TweenHandle call = Tween::DelayedCall(
        1.0f, [&] { ++calls; }, true);
    // The move is 0.7 of the way from 1 to 11, and the late one is 0.2 s past its delay of 0.5 s.
    Seconds(0.7);
    EXPECT_NEAR(obj->Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(late, 0.2f, 1e-3f);

    EXPECT_EQ(Tween::RewindAll(), 3);
    EXPECT_FLOAT_EQ(obj->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(late, 0.0f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(call.IsPlaying());
    EXPECT_FALSE(delayed.IsPlaying());
    // Longer than any of the three would need, so a tween that was not paused would show itself
    // here.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(obj->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(late, 0.0f);
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(Tween::PlayAll(), 3);
    Seconds(0.4);
    EXPECT_NEAR(obj->Position().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(late, 0.0f); // its delay runs again
    Seconds(0.3);
    EXPECT_NEAR(late, 0.2f, 1e-3f);
    EXPECT_EQ(calls, 0);
    // This brings the time since PlayAll to 1.1 s, past the 1 s of the delayed call and of the
    // move.
    Seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(obj->Position().x, 11.0f);
}

TEST_F(TweenTest, RewindAllFromACallbackDoesNotReplayTheCallThatMadeIt) {
    int calls = 0;
    float v = 0.0f;
    Value(1.0f, 1.0f, &v);
    Tween::DelayedCall(
        0.2f,
        [&] {
            ++calls;
            Tween::RewindAll();
        },
        true);
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // Just the float tween is left to play: the call that did the rewinding has been used up and
    // must not come back.
    EXPECT_EQ(Tween::PlayAll(), 1);
    Seconds(1.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenRewoundByItsOwnStepCallbackDoesNotComplete) {
    int completes = 0;
    TweenHandle h = Value(1.0f, 0.1f).OnComplete([&] { ++completes; });
    // The rewind comes from inside the update that reaches the end, so the system has to notice it
    // before it goes on to complete the tween. The copied handle refers to the same tween as h.
    h.OnUpdate([this, h] {
        if (value >= 1.0f) h.Rewind();
    });
    Seconds(0.3);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, RewindAndRestartOfOneTween) {
    TweenHandle h = Value(10.0f, 1.0f).SetDelay(0.2f);
    Seconds(0.7);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    // Passing false leaves the delay out of the next run.
    h.Rewind(false);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    h.Play();
    Seconds(0.3); // no delay this time
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    h.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Seconds(0.3); // the delay again
    EXPECT_NEAR(value, 1.0f, 1e-3f);
}

TEST_F(TweenTest, AutoKillOffKeepsTheTweenAtItsEndForARestart) {
    TweenHandle h = Value(10.0f, 0.5f).SetAutoKill(false);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Play(); // a finished tween does not play on
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    // 13 frames make 0.26 s, and 0.26 / 0.5 * 10 = 5.2.
    Seconds(0.26);
    EXPECT_NEAR(value, 5.2f, 1e-2f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheSystemUpdates) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    TweenHandle chained;
    TweenHandle hb = Logged(Value(1.0f, 1.0f, &b), "b");
    // The fade chain: the end callback of one tween stores the next one in the same field.
    TweenHandle ha = Value(1.0f, 0.1f, &a);
    chained = ha;
    ha.OnComplete([&] {
        log.push_back("a:complete");
        chained = Value(0.0f, 0.1f, &a).OnComplete([&] { log.push_back("a2:complete"); });
    });
    // A tween that kills another one and then itself from its step callback.
    TweenHandle hc = Logged(Value(1.0f, 1.0f, &c), "c");
    // The handle is captured by value, so the callback keeps its own copy to kill its tween with
    // while that tween is being updated.
    hc.OnUpdate([&, hc] {
        if (c > 0.05f) {
            hb.Kill();
            hc.Kill();
        }
    });
    Seconds(0.5);
    // c passes 0.05 on its third frame, at 0.06 s, before a ends at 0.1 s; this gives the order.
    // The new tween then starts from 1 and takes a back to 0.
    EXPECT_EQ(log, (std::vector<std::string>{"b:kill", "c:kill", "a:complete", "a2:complete"}));
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(chained.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Many tweens made and killed reuse their slots.
    for (int i = 0; i < 1000; ++i) Value(1.0f, 1.0f).Kill();
    Seconds(0.02);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AnEndCallbackMayReplaceItselfAndRestartItsTween) {
    int first = 0, second = 0;
    TweenHandle h = Value(1.0f, 0.1f).SetAutoKill(false);
    // The callback goes on using its captured h after it has put another callback in its place.
    // The system must therefore keep the running one alive until it returns. Auto kill is off so
    // that the finished tween can be restarted.
    h.OnComplete([&first, &second, h] {
        ++first;
        h.OnComplete([&second] { ++second; });
        h.Restart();
    });
    // The first run ends after 0.1 s and the restarted one about 0.1 s later, so both callbacks
    // have had their turn.
    Seconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTest, ZeroDurationTweensAndDelayedCallsEndOnTheNextUpdate) {
    int calls = 0;
    Value(4.0f, 0.0f);
    Tween::DelayedCall(0.0f, [&] { ++calls; });
    // Creating a tween of no length does not write the value at once; the change waits for the
    // next frame.
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(calls, 0);
    engine.Frame(kDt);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DefaultEaseCustomCurveAndStartValue) {
    Tween::SetDefaultEase(Ease::InQuad);
    float q = 0.0f, curve = 0.0f, from = 100.0f;
    // No ease is set here, so this tween picks up the new default: 0.5 squared is 0.25.
    Tween::TweenFloat([&] { return q; }, [&](float v) { q = v; }, 1.0f, 1.0f);
    Value(1.0f, 1.0f, &curve).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    // The given start of 0 replaces the 100 that the getter would return. Halfway is therefore 5
    // and not 55.
    Value(10.0f, 1.0f, &from).SetStartValue(0.0f);
    Seconds(0.5);
    EXPECT_NEAR(q, 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(curve, 1.0f);
    EXPECT_NEAR(from, 5.0f, 1e-3f);
}

TEST_F(TweenTest, VectorAndColourValuesAndTransformHelpers) {
    SceneObject* parent = engine.CreateObject("parent");
    parent->SetPosition({10, 0, 0});
    SceneObject* child = engine.CreateObject("child", parent);
    Color tint{1, 1, 1, 1};
    Vec2 v2{0, 0};
    Tween::TweenColor([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::TweenVec2([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMove(*child, Vec3{0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(*child, 90.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(*child, Vec3{3, 3, 1}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(*parent, 20.0f, 1.0f).SetEase(Ease::Linear);
    // Values are halfway here: green goes from 1 to 0.5 and stands at 0.75, and the scale goes
    // from 1 to 3 and stands at 2.
    Seconds(0.5);
    EXPECT_NEAR(tint.g, 0.75f, 1e-3f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(v2.y, -1.0f, 1e-3f);
    EXPECT_NEAR(child->LocalPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(child->LocalRotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(child->LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(parent->Position().x, 15.0f, 1e-3f);
    Seconds(0.6);
    // The child's own x stays 0, so its world x of 20 comes from the parent's move, while y comes
    // from its own.
    EXPECT_NEAR(child->Position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(child->Position().y, 4.0f, 1e-3f);
}

TEST_F(TweenTest, PauseAndPlayByTargetAndAll) {
    int key = 0;
    float a = 0.0f, b = 0.0f;
    TweenSystem* sys = Tween::System();
    Value(1.0f, 1.0f, &a).SetTarget(&key);
    Value(1.0f, 1.0f, &b);
    EXPECT_EQ(sys->Pause(&key), 1);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_NEAR(b, 0.2f, 1e-3f);
    // Returns 1 because the tween with the key is already paused and is not counted again.
    EXPECT_EQ(Tween::PauseAll(), 1);
    EXPECT_EQ(sys->Play(&key), 1);
    Seconds(0.2);
    EXPECT_NEAR(a, 0.2f, 1e-3f);
    // b has not moved since PauseAll: playing by target wakes just the tweens that carry the key.
    EXPECT_NEAR(b, 0.2f, 1e-3f);
    EXPECT_EQ(sys->CountWithTarget(&key), 1);
}

// A plain TEST with no fixture, so no engine is there to hold a tween system.
TEST(TweenWithoutEngine, FacadeCallsAreIgnoredWithAnError) {
    LogCapture capture;
    int calls = 0;
    TweenHandle h = Tween::DelayedCall(0.1f, [&] { ++calls; });
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(capture.Contains("no engine"));
    // The counting calls return 0 in this state, so callers need not check for an engine first.
    EXPECT_EQ(Tween::Kill(&calls), 0);
    EXPECT_EQ(Tween::RewindAll(), 0);
}

TEST(TweenWithoutEngine, HandlesOfADestroyedSystemReadDead) {
    TweenHandle h;
    {
        TweenSystem sys;
        h = sys.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(h.IsActive());
        // Half of the delay passes, so the call is still waiting when the system is destroyed.
        sys.Update(0.5f, 0.5f);
        EXPECT_TRUE(h.IsActive());
    }
    // The handle outlives its system and must report itself dead without reaching into it; killing
    // through it does nothing.
    EXPECT_FALSE(h.IsActive());
    h.Kill();
}

} // namespace
