/*
 * Checks how Singleton keeps one instance for each type. Ins returns the registered instance, else
 * an active one found in the scene, else makes an object named after the type. The creation call
 * registers the component or, when one is already registered, marks it as a duplicate and removes
 * its whole object. Several tests use a lifecycle batch to hold creation calls back, so that
 * fields can be set or Ins called before they run.
 */
#include "tools/singleton/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace nudge;
using vandrel::tools::Singleton;

namespace singleton_test {

// The static kept counts creation calls that got past the duplicate check, across all instances.
// The member value starts at 0 in each new instance and so tells a new one from an old one.
class Counter : public Singleton<Counter> {
public:
    static inline int kept = 0;
    int value = 0;

protected:
    void OnCreate() override {
        // The base call comes first because it decides whether this instance is a duplicate;
        // IsDuplicate has no answer before it. Without the return below, duplicates would be
        // counted too.
        Singleton::OnCreate();
        if (IsDuplicate()) return;
        ++kept;
    }
};

class Other : public Singleton<Other> {};

// Asks for the Counter from its own creation call, as a manager that needs another one would.
class AsksForCounter : public Behaviour {
public:
    // A handle turns empty once its component is destroyed, where a raw pointer would dangle.
    Handle<Counter> got;

protected:
    void OnCreate() override { got = Counter::Ins(); }
};

} // namespace singleton_test

using singleton_test::AsksForCounter;
using singleton_test::Counter;
using singleton_test::Other;

namespace {

class SingletonTest : public ::testing::Test {
protected:
    // The count is static and outlives each test's engine, so it has to be reset here.
    void SetUp() override { Counter::kept = 0; }
    Engine engine;
};

TEST_F(SingletonTest, InsWithNoInstanceCreatesOneOnAnObjectNamedAfterTheFullTypeName) {
    Counter* c = Counter::Ins();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetObject().Name(), "singleton_test::Counter");
    EXPECT_EQ(engine.Find("singleton_test::Counter"), &c->GetObject());
    EXPECT_EQ(Counter::Ins(), c) << "found, not made again";
    // A single root object shows that the second Ins made nothing.
    EXPECT_EQ(engine.Roots().size(), 1u);
    EXPECT_EQ(Counter::kept, 1);
    // One registration per type.
    Other* o = Other::Ins();
    EXPECT_EQ(o->GetObject().Name(), "singleton_test::Other");
    EXPECT_EQ(Counter::Ins(), c);
}

TEST_F(SingletonTest, ALaterInstanceInTheSameSceneDestroysItsOwnObject) {
    Counter* first = Counter::Ins();
    SceneObject* host = engine.CreateObject("second");
    engine.CreateObject("child", host);
    // The flag is read before the next frame, which is when the object is expected to be gone
    // along with its child.
    EXPECT_TRUE(host->AddComponent<Counter>()->IsDuplicate()) << "removed in its own creation call";
    engine.Frame(0.016);
    EXPECT_EQ(engine.Find("second"), nullptr);
    EXPECT_EQ(engine.Find("child"), nullptr) << "the whole object goes";
    EXPECT_EQ(Counter::Ins(), first);
    EXPECT_EQ(Counter::kept, 1);
}

TEST_F(SingletonTest, AnInstanceAlreadyInTheSceneIsTheOneInsReturns) {
    Counter* placed = engine.CreateObject("Scores")->AddComponent<Counter>();
    EXPECT_EQ(Counter::Ins(), placed);
    // An object with the type's name would mean that Ins had made one of its own beside the placed
    // one.
    EXPECT_EQ(engine.Find("singleton_test::Counter"), nullptr);
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsNone) {
    Counter* c = Counter::Ins();
    // Marks the old instance. A new one could land at the same address, so the 0 read later is
    // better proof than a pointer comparison.
    c->value = 7;
    Handle<Counter> old(c);
    c->GetObject().Destroy();
    engine.Frame(0.016);
    ASSERT_FALSE(old);
    Counter* fresh = Counter::Ins();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(fresh->GetObject().Name(), "singleton_test::Counter");
    EXPECT_EQ(engine.Roots().size(), 1u);

    // A duplicate made after the registered one is gone registers itself instead.
    fresh->GetObject().DestroyImmediate();
    // With nothing registered, the creation call inside AddComponent registers this one, and Ins
    // returns it under its own object name.
    Counter* next = engine.CreateObject("next")->AddComponent<Counter>();
    EXPECT_FALSE(next->IsDuplicate());
    EXPECT_EQ(Counter::Ins(), next);
}

TEST_F(SingletonTest, InsFindsAnActiveInstanceBeforeItsCreationCallWhichThenRemovesItsObject) {
    // Registration never compares instances: the T that Ins found is "already registered"
    // when its own creation call runs, so it removes its object.
    engine.BeginLifecycleBatch();
    SceneObject* managers = engine.CreateObject("Managers");
    // The order of the two AddComponent calls matters: this creation call has to run, and call
    // Ins, before the Counter's own.
    auto* asks = managers->AddComponent<AsksForCounter>();
    Counter* counter = managers->AddComponent<Counter>();
    engine.EndLifecycleBatch();
    EXPECT_EQ(asks->got.Get(), counter) << "found in the scene, not made";
    EXPECT_EQ(engine.Find("singleton_test::Counter"), nullptr);
    EXPECT_TRUE(counter->IsDuplicate());
    engine.Frame(0.016);
    // The removal takes the whole object, so AsksForCounter goes with the Counter it found. The
    // next Ins has to make a new one.
    EXPECT_EQ(engine.Find("Managers"), nullptr);
    Counter* made = Counter::Ins();
    EXPECT_EQ(made->GetObject().Name(), "singleton_test::Counter");
}

TEST_F(SingletonTest, InsInsideALifecycleBatchKeepsTheInstanceItMade) {
    engine.BeginLifecycleBatch();
    // The creation call is still held back here, so the second Ins must find this instance without
    // its help. Once the batch ends, the call runs and must keep it, which the count of 1
    // confirms.
    Counter* c = Counter::Ins();
    EXPECT_EQ(Counter::Ins(), c);
    engine.EndLifecycleBatch();
    EXPECT_FALSE(c->IsDuplicate());
    engine.Frame(0.016);
    EXPECT_EQ(Counter::Ins(), c);
    EXPECT_EQ(Counter::kept, 1);
}

TEST_F(SingletonTest, APersistentInstanceSurvivesSceneLoadsAndOthersDoNot) {
    engine.RegisterScene(0, "first", [](Engine&) {});
    engine.RegisterScene(1, "second", [](Engine&) {});
    engine.LoadSceneNow(0);
    // The batch holds the creation call back until isPersistent is set.
    engine.BeginLifecycleBatch();
    Counter* kept = engine.CreateObject("keeper")->AddComponent<Counter>();
    kept->isPersistent = true;
    engine.EndLifecycleBatch();
    Handle<Counter> keptHandle(kept);
    Handle<Other> other(Other::Ins());
    ASSERT_TRUE(other);

    engine.LoadScene(1);
    // LoadScene only asks for the change; the frame carries it out, so the handles are checked
    // after it.
    engine.Frame(0.016);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    ASSERT_TRUE(keptHandle);
    EXPECT_EQ(Counter::Ins(), kept);
    EXPECT_FALSE(other);
    // The old Other went with its scene, so Ins makes a new one, which belongs to scene 1.
    Other* again = Other::Ins();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetObject().SceneIndex(), 1);
}

// A plain TEST is needed, because the fixture's engine member would give Ins an engine to work
// with.
TEST(SingletonWithoutEngineTest, InsReportsThatNoEngineRuns) {
    LogCapture log;
    EXPECT_EQ(Counter::Ins(), nullptr);
    EXPECT_TRUE(log.Contains("no engine"));
}

} // namespace
