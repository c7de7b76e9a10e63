// Goal checks that need no physics: the completion sequence and its real-time delay, the
// sub-goal counter, the angle check under the pointer, pointer and activation listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "game/core/event_manager.h"
#include "game/goals/complete_checker.h"
#include "game/goals/enable_disable_listener.h"
#include "game/goals/goal_types.h"
#include "game/goals/mouse_listener.h"
#include "game/goals/rotation_checker.h"
#include "game/goals/task_complete.h"
#include "game/haptics/haptic_impact.h"
#include "game/haptics/haptics_controller.h"

using namespace game;
using nudge::SceneObject;

namespace {

// Runs goal components on a bare engine: a test creates objects, calls a component or pushes
// pointer input, advances frames of a chosen length and reads what was reported. Names from the
// event bus and haptic calls share one log in the order they arrive. The central path goes from
// CompleteChecker to TaskComplete, through a real-time delay to the fade and from its callback to
// level completion. The last test wires this path together with a persistent call. Observer,
// recorder, fade handler and time scale are static, so TearDown resets them after each test.
struct GoalChecksTest : ::testing::Test {
    nudge::Engine engine;
    nudge::InputSystem* input = nullptr;
    std::vector<std::string> log;
    // Only its address matters: it is the key under which the fade handler is added and later
    // removed.
    int marker = 0;

    void SetUp() override {
        // The engine takes ownership of the input system. The plain pointer is kept for pushing
        // pointer events.
        input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
        // Only the event's name is kept. Its data is dropped.
        EventManager::SetObserver([this](std::string_view e, const nlohmann::json&) { log.emplace_back(e); });
        HapticImpact::SetRecorder([this](std::string_view c) { log.emplace_back(c); });
        // A haptics throttle without spacing: every throttled impact goes through.
        engine.CreateObject("Haptics")->AddComponent<game::HapticsController>()->hapticsDelay = 0.0f;
        game::HapticsController::canVibrate = true;
    }
    void TearDown() override {
        EventManager::SetObserver(nullptr);
        HapticImpact::SetRecorder(nullptr);
        // Runs after tests that never added the handler too. A handler left behind would answer
        // the fade in the next test, where one case depends on nobody answering.
        EventManager::OnPlayFade.Remove(game::HandlerKey{&marker});
        nudge::Time::SetTimeScale(1.0f);
    }
    int Count(const std::string& s) const { return int(std::count(log.begin(), log.end(), s)); }
    // Stands in for the fade controller with fades off: the full-cover callback runs at once.
    void FadeRunsCallbackAtOnce() {
        EventManager::OnPlayFade.Add(game::HandlerKey{&marker}, [](Callback cb) {
            if (cb) cb();
        });
    }
};

// Three calls in a row give one OnTaskComplete, raised at once before any frame runs. The fade and
// the level completion follow only after the delay.
TEST_F(GoalChecksTest, TaskCompleteFiresOnceAndWaitsRealTimeEvenWhenPaused) {
    FadeRunsCallbackAtOnce();
    auto* task = engine.CreateObject("Task")->AddComponent<TaskComplete>();
    EXPECT_FLOAT_EQ(task->levelWinDelay, 2.0f);
    nudge::Time::SetTimeScale(0.0001f);
    task->TasksCompleted();
    task->TasksCompleted();
    task->TasksCompleted();
    EXPECT_EQ(Count("OnTaskComplete"), 1);
    EXPECT_EQ(Count("OnPlayFade"), 0);
    // 19 frames stop at 1.9 s, just short of the 2 s delay, and two more reach 2.1 s. With the
    // time scale at 0.0001 game time hardly moves, so the delay must run on real time.
    engine.RunFrames(19, 0.1); // 1.9 s of real time
    EXPECT_EQ(Count("OnPlayFade"), 0);
    EXPECT_EQ(Count("OnLevelComplete"), 0);
    engine.RunFrames(2, 0.1);
    EXPECT_EQ(Count("OnTaskComplete"), 1);
    EXPECT_EQ(Count("OnPlayFade"), 1);
    EXPECT_EQ(Count("OnLevelComplete"), 1);
    engine.RunFrames(30, 0.1);
    // A late call, three seconds after completion, does not start the sequence again.
    task->TasksCompleted();
    EXPECT_EQ(Count("OnLevelComplete"), 1);
    // Order: task complete, then the fade, then level complete at its full cover.
    std::vector<std::string> order;
    // Haptic calls share the log, so it is filtered down to the three events whose order matters.
    for (const auto& e : log)
        if (e == "OnTaskComplete" || e == "OnPlayFade" || e == "OnLevelComplete") order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"OnTaskComplete", "OnPlayFade", "OnLevelComplete"}));
}

TEST_F(GoalChecksTest, TaskCompleteWithoutFadeListenerNeverCompletesAndDiesWithItsLevel) {
    SceneObject* level = engine.CreateObject("Level");
    auto* task = engine.CreateObject("Task", level)->AddComponent<TaskComplete>();
    // The default delay of 2 s ends within these 3 s, so the fade is asked for. Level completion
    // is left to the callback, which nobody runs here.
    task->TasksCompleted();
    engine.RunFrames(30, 0.1);
    // No fade controller: the bus never runs the callback.
    EXPECT_EQ(Count("OnPlayFade"), 1);
    EXPECT_EQ(Count("OnLevelComplete"), 0);

    // From here on a fade would be answered, so a second task that outlived its level would show
    // up as a completed level.
    FadeRunsCallbackAtOnce();
    auto* second = engine.CreateObject("Task", level)->AddComponent<TaskComplete>();
    second->TasksCompleted();
    // The level goes while the second task is still waiting. The fade count stays at 1, which is
    // the one from the first task.
    level->Destroy();
    engine.RunFrames(30, 0.1);
    EXPECT_EQ(Count("OnPlayFade"), 1);
    EXPECT_EQ(Count("OnLevelComplete"), 0);
}

TEST_F(GoalChecksTest, CompleteCheckerCountsAndKeepsFiring) {
    struct Step {
        int amount; // 0: Done() with its haptic
        int expectFired;
        int expectHaptics;
    };
    // With 2 required, the count runs 5, 6, -4, -3, 3. It fires after each step that leaves it at
    // 2 or more, not only when it first gets there, and negative amounts can take it back below.
    // Done() adds 1 and gives the haptic even at -3, where nothing fires, while Done(amount) gives
    // none.
    const Step steps[] = {{5, 1, 0}, {0, 2, 1}, {-10, 2, 1}, {0, 2, 2}, {6, 3, 2}};
    auto* checker = engine.CreateObject("Checker")->AddComponent<CompleteChecker>();
    checker->requiredAmount = 2;
    int fired = 0;
    checker->Completed.AddListener([&] { ++fired; });
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        // Zero only marks the call without an argument, so Done(0) itself is not tried here.
        if (s.amount == 0)
            checker->Done();
        else
            checker->Done(s.amount);
        EXPECT_EQ(fired, s.expectFired);
        EXPECT_EQ(Count("MediumHapticImpact"), s.expectHaptics);
    }
    EXPECT_EQ(checker->currentAmount, 3);
}

TEST_F(GoalChecksTest, RotationCheckerFiresInsideOpenRangeOnlyWhilePointerHeld) {
    struct Case {
        float angle;
        bool held;
        bool fires;
    };
    // Both ends of the range are excluded: 80 and 100 do not fire, 80.5 does. Angles are compared
    // after wrapping to one turn, so 450 and -270 both count as 90 and fire, while 270 stays
    // outside.
    const Case cases[] = {{90, true, true},    {90, false, false}, {80, true, false},  {100, true, false},
                          {80.5f, true, true}, {450, true, true},  {-270, true, true}, {270, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + (c.held ? " held" : " up"));
        SceneObject* o = engine.CreateObject("Lever");
        o->SetLocalRotation(c.angle);
        auto* check = o->AddComponent<RotationChecker>();
        check->targetRangeZ = {80.0f, 100.0f};
        int fired = 0;
        check->onReachTargetRotation.AddListener([&] { ++fired; });
        // The lever has no collider, so the press needs no particular place. Holding the pointer
        // anywhere is enough.
        if (c.held) input->PushPointerDown(270, 480);
        engine.RunFrames(1, 0.02);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // The pointer goes up and a frame passes before the next case, so a case marked as not
        // held does not inherit the press.
        if (c.held) input->PushPointerUp();
        engine.RunFrames(1, 0.02);
        o->DestroyImmediate();
    }
}

TEST_F(GoalChecksTest, RotationCheckerCooldownAndGrowingTimer) {
    SceneObject* o = engine.CreateObject("Lever");
    o->SetLocalRotation(90.0f);
    auto* check = o->AddComponent<RotationChecker>();
    check->targetRangeZ = {80.0f, 100.0f};
    check->coolDownTime = 0.5f;
    int fired = 0;
    check->onReachTargetRotation.AddListener([&] { ++fired; });
    // Pointer up for a second: the timer grows, nothing fires.
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(fired, 0);
    // The timer has grown to about 1 s while the pointer was up, which is past the 0.5 s cooldown,
    // so the press does not have to wait.
    input->PushPointerDown(10, 10);
    engine.RunFrames(1, 0.1); // the first held frame fires at once
    EXPECT_EQ(fired, 1);
    engine.RunFrames(4, 0.1); // 0.4 s: still cooling down
    EXPECT_EQ(fired, 1);
    // The fifth frame after the first fire completes the 0.5 s, and the checker fires again while
    // the pointer is still held.
    engine.RunFrames(1, 0.1);
    EXPECT_EQ(fired, 2);
}

TEST_F(GoalChecksTest, MouseListenerReportsEveryDownAndUpAnywhere) {
    auto* l = engine.CreateObject("Listener")->AddComponent<MouseListener>();
    std::vector<std::string> seen;
    l->onMouseDown.AddListener([&] { seen.push_back("down"); });
    l->onMouseUp.AddListener([&] { seen.push_back("up"); });
    input->PushPointerDown(5, 900);
    // The pointer stays down for three frames but is reported once: the listener reacts to the
    // change, not to the held state.
    engine.RunFrames(3, 0.02);
    input->PushPointerUp();
    engine.RunFrames(1, 0.02);
    input->PushPointerDown(500, 5);
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(GoalChecksTest, EnableDisableListenerFollowsActivation) {
    SceneObject* parent = engine.CreateObject("Parent");
    auto* l = engine.CreateObject("Child", parent)->AddComponent<EnableDisableListener>();
    std::vector<std::string> seen;
    // The listeners are added after the component came to life, so its first activation is not in
    // the list.
    l->onEnable.AddListener([&] { seen.push_back("on"); });
    l->onDisable.AddListener([&] { seen.push_back("off"); });
    // Switching the parent off and on reaches the child's component. The last step disables only
    // the component while its object stays active, and is reported the same way.
    parent->SetActive(false);
    parent->SetActive(true);
    l->SetEnabled(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "off"}));
}

// Component, field and operation names are checked as text, because content and persistent calls
// refer to them that way. Enum defaults are stored by name too, as with "Empty".
TEST(GoalTypes, RegisteredWithContentNamesAndDefaults) {
    RegisterGoalTypes();
    struct Case {
        const char* type;
        const char* field;
        nudge::Json value;
    };
    const Case cases[] = {
        {"TaskComplete", "levelWinDelay", 2.0},
        {"TaskComplete", "_isCompleted", false},
        {"CompleteChecker", "currentAmount", 0},
        {"RotationChecker", "currentTime", 0.0},
        {"TriggerObjectCounter", "triggerOnce", false},
        {"TriggerObjectCounter", "ObjectEnteringCount", 0},
        {"AreaTrigger", "tagToCompare", "Quadeo"},
        {"AreaTrigger", "collectAmount", 0},
        {"AreaTrigger", "sfxDelay", 0.0},
        {"AreaTrigger", "sfxQuadeo", "Level_01_PreStart"},
        {"TriggerEventHandler2D", "tagToCompare", "Player"},
        {"TriggerEventHandler2D", "waitBeforeFiring", 1.0},
        {"Arrow", "exitTime", 2.0},
        {"JointBreakCheck", "sfxJointBreak", "Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const nudge::TypeInfo* t = nudge::TypeRegistry::Find(c.type);
        // These two checks stop the test when they fail, because the next line reads through the
        // pointer and looks the field up.
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->Defaults().contains(c.field));
        EXPECT_EQ(t->Defaults()[c.field], c.value);
    }
    for (const char* op : {"TasksCompleted", "LevelWin", "CompleteLevel"})
        EXPECT_NE(nudge::TypeRegistry::Find("TaskComplete")->FindOperation(op), nullptr) << op;
    EXPECT_NE(nudge::TypeRegistry::Find("JointBreakCheck")->FindOperation("StopSendingEvents"), nullptr);
    // Each name has to be found as an operation, which is what a persistent call needs in order to
    // reach the method.
    for (const char* op : {"TriggerEnterEvent", "TriggerStayEvent", "TriggerExitEvent", "ChangeQDLayer", "Init"})
        EXPECT_NE(nudge::TypeRegistry::Find("AreaTrigger")->FindOperation(op), nullptr) << op;
    EXPECT_NE(nudge::TypeRegistry::Find("AreaKill"), nullptr);
    EXPECT_NE(nudge::TypeRegistry::Find("VelocityChecker"), nullptr);
}

TEST_F(GoalChecksTest, ContentWiredChainCompletesTheLevel) {
    RegisterGoalTypes();
    FadeRunsCallbackAtOnce();
    SceneObject* level = engine.CreateObject("Level");
    auto* checker = engine.CreateObject("Checker", level)->AddComponent<CompleteChecker>();
    SceneObject* taskObject = engine.CreateObject("Task", level);
    taskObject->AddComponent<TaskComplete>()->levelWinDelay = 0.5f;
    checker->requiredAmount = 2;
    nudge::PersistentCall call;
    call.target = taskObject;
    call.component = "TaskComplete";
    call.operation = "TasksCompleted";
    // Stops the test if the names cannot be bound, since the chain would then have no link to the
    // task.
    ASSERT_TRUE(checker->Completed.AddPersistent(call));
    checker->Done();
    engine.RunFrames(10, 0.1);
    // One of two sub-goals is done. A full second passes, longer than the task's delay, and
    // nothing has started.
    EXPECT_EQ(Count("OnTaskComplete"), 0);
    checker->Done();
    // The checker fires at 2 and again at 3, so the task is called twice. It accepts only the
    // first call, and the level completes once.
    checker->Done();
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(Count("OnTaskComplete"), 1);
    EXPECT_EQ(Count("OnLevelComplete"), 1);
}

} // namespace
