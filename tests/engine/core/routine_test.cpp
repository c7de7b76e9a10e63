#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace nudge;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    Routine GameWait(double s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine Frames() {
        log.push_back("f0");
        co_await NextFrame();
        log.push_back("f1");
        co_await EndOfFrame();
        log.push_back("eof");
    }
    Routine Child() {
        co_await WaitSeconds(0.1);
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Runner* r = nullptr;
    void SetUp() override { r = engine.CreateObject("r")->AddComponent<Runner>(); }
    bool Has(const std::string& s) const { return std::find(r->log.begin(), r->log.end(), s) != r->log.end(); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnGameTime) {
    r->StartRoutine(r->GameWait(0.5));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    engine.RunFrames(24, 0.02);
    EXPECT_FALSE(Has("game"));
    engine.RunFrames(2, 0.02);
    EXPECT_TRUE(Has("game"));
}

TEST_F(RoutineTest, UnderPauseScaleGameWaitsStallButRealWaitsRun) {
    Time::SetTimeScale(0.0001f);
    r->StartRoutine(r->GameWait(0.25));
    r->StartRoutine(r->RealWait(0.25));
    r->StartRoutine(r->RealWait(0.75));
    engine.RunFrames(13, 0.02); // 0.26 s of real time
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "real"), 1);
    engine.RunFrames(25, 0.02); // 0.76 s
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "real"), 2);
    EXPECT_FALSE(Has("game"));
    Time::SetTimeScale(1.0f);
    engine.RunFrames(14, 0.02);
    EXPECT_TRUE(Has("game"));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    r->StartRoutine(r->Frames());
    EXPECT_EQ(r->log, std::vector<std::string>{"f0"});
    engine.Frame(0.01);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForIt) {
    r->StartRoutine(r->Parent());
    engine.RunFrames(4, 0.02);
    EXPECT_TRUE(r->log.empty());
    engine.RunFrames(4, 0.02);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, StopAndDeactivationStopRoutines) {
    auto id = r->StartRoutine(r->GameWait(0.1));
    EXPECT_TRUE(r->IsRoutineRunning(id));
    r->StopRoutine(id);
    EXPECT_FALSE(r->IsRoutineRunning(id));
    r->StartRoutine(r->GameWait(0.1));
    r->GetObject().SetActive(false);
    r->GetObject().SetActive(true);
    engine.RunFrames(10, 0.02);
    EXPECT_FALSE(Has("game")) << "deactivation stopped it";
    r->StartRoutine(r->GameWait(0.1));
    r->SetEnabled(false);
    engine.RunFrames(10, 0.02);
    EXPECT_TRUE(Has("game")) << "a disabled behaviour's routines keep running";
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndInvokes) {
    r->StartRoutine(r->GameWait(0.1));
    int calls = 0;
    r->Invoke([&] { ++calls; }, 0.1f);
    r->GetObject().Destroy();
    engine.RunFrames(20, 0.02);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    r->StartRoutine(r->Until(&flag));
    engine.RunFrames(3, 0.02);
    EXPECT_FALSE(Has("until"));
    flag = true;
    engine.Frame(0.02);
    EXPECT_TRUE(Has("until"));
}

TEST_F(RoutineTest, InvokeAndRepeatingOnGameTimeAndCancel) {
    int once = 0, rep = 0;
    r->Invoke([&] { ++once; }, 0.1f);
    auto id = r->InvokeRepeating([&] { ++rep; }, 0.1f, 0.1f);
    engine.RunFrames(4, 0.02);
    EXPECT_EQ(once, 0);
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(once, 1);
    engine.RunFrames(21, 0.02); // t = 0.52
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 5);
    r->CancelInvoke(id);
    engine.RunFrames(20, 0.02);
    EXPECT_EQ(rep, 5);
    Time::SetTimeScale(0.0001f);
    r->Invoke([&] { ++once; }, 0.1f);
    engine.RunFrames(100, 0.02);
    EXPECT_EQ(once, 1) << "delayed calls use game time";
}

} // namespace
