// Callback lists: persistent targets before run-time listeners, switching targets off,
// destroyed targets, empty lists, changes during an invoke, and the sender/data form.

#include "engine/content/callback_list.h"
#include "tests/engine/content/content_fixture.h"

namespace nudge::test {
namespace {

// Exercises callback lists on two live objects and reads the outcome from the call log that the
// fixture shares with Door. A typical test builds persistent calls from a target, a component name
// and an operation name, adds run-time listeners where order or lifetime matters, invokes the list
// and compares the log with the expected lines. SetUp empties the log after the doors are made, so
// that nothing logged while creating them gets in front of those lines.
class CallbackListTest : public ContentTest {
protected:
    // Leaves the dynamic and enabled members at their defaults. A test that wants the invoked
    // value handed on sets dynamic on the returned call itself.
    PersistentCall Call(SceneObject* target, const char* component, const char* op, ArgValue arg = {}) {
        PersistentCall c;
        c.target = target;
        c.component = component;
        c.operation = op;
        c.arg = std::move(arg);
        return c;
    }
    void SetUp() override {
        ContentTest::SetUp();
        a = engine.CreateObject("A");
        a->AddComponent<Door>();
        b = engine.CreateObject("B");
        b->AddComponent<SlidingDoor>();
        log.clear();
    }
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(CallbackListTest, PersistentTargetsRunInOrderThenListeners) {
    CallbackList<> list;
    // Added before the persistent calls on purpose: its log line still has to come third, so order
    // of adding matters within each group but not between the two.
    list.AddListener([this] { log.push_back("first listener"); });
    ASSERT_TRUE(list.AddPersistent(Call(b, "Door", "Open"))); // a SlidingDoor is a Door
    ASSERT_TRUE(list.AddPersistent(Call(a, "Door", "Say", ArgValue::String("hi"))));
    list.AddListener([this] { log.push_back("second listener"); });
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B.Open", "A.Say hi", "first listener", "second listener"}));
}

TEST_F(CallbackListTest, SwitchedOffTargetsAreSkippedButListenersStayOn) {
    CallbackList<> list;
    list.AddPersistent(Call(a, "Door", "Open"));
    list.AddPersistent(Call(b, "Door", "Open"));
    list.AddListener([this] { log.push_back("listener"); });
    list.SetAllPersistentEnabled(false);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"listener"}));
    log.clear();
    // Indexes follow the order of adding: A's call is 0 and B's is 1, so B opens again while A
    // stays off.
    list.SetPersistentEnabled(1, true);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B.Open", "listener"}));
}

TEST_F(CallbackListTest, DestroyedTargetsAndMissingComponentsAreSkipped) {
    CallbackList<> list;
    list.AddPersistent(Call(a, "Door", "Open"));
    list.AddPersistent(Call(b, "Door", "Open"));
    // Both names resolve to B's single SlidingDoor, which is why the first invoke logs B.Open
    // twice.
    list.AddPersistent(Call(b, "SlidingDoor", "Open"));
    a->Destroy();                              // the object reads as gone at once
    b->GetComponent<SlidingDoor>()->Destroy(); // a component goes at the end of the frame
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B.Open", "B.Open"}));
    // One frame carries out the pending removal. B itself lives on, so the second invoke covers a
    // live target that no longer has the named component.
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(b->ComponentCount(), 0u);
    log.clear();
    list.Invoke();
    EXPECT_TRUE(log.empty());
    CallbackList<> empty;
    empty.Invoke(); // nothing to do, nothing breaks
    EXPECT_TRUE(empty.Empty());
}

TEST_F(CallbackListTest, TargetsMayDestroyAndListenersMayRemoveThemselvesDuringAnInvoke) {
    CallbackList<> list;
    // The component name "SceneObject" addresses the target object itself instead of a component
    // on it.
    list.AddPersistent(Call(a, "SceneObject", "Destroy"));
    list.AddPersistent(Call(a, "Door", "Open")); // its object is being destroyed: skipped
    list.AddPersistent(Call(b, "Door", "Open"));
    // The token is known only after AddListener returns, so the variable is declared first and
    // captured by reference; a captured copy would still hold 0 when the listener runs.
    CallbackList<>::Token self = 0;
    self = list.AddListener([&] {
        log.push_back("once");
        list.RemoveListener(self);
    });
    list.Invoke();
    list.Invoke();
    // The first invoke gives "B.Open" and "once"; the second gives just "B.Open", as the listener
    // has gone.
    EXPECT_EQ(log, (std::vector<std::string>{"B.Open", "once", "B.Open"}));
    list.RemoveAllListeners();
    EXPECT_EQ(list.ListenerCount(), 0u);
    // Skipping a call does not delete it: the two aimed at the destroyed A still count.
    EXPECT_EQ(list.PersistentCount(), 3u);
}

TEST_F(CallbackListTest, UnknownTypesOrOperationsDoNotBind) {
    CallbackList<> list;
    // The target exists in both cases, so the refusal comes from the names: first an operation
    // Door lacks, then a type the registry does not know.
    EXPECT_FALSE(list.AddPersistent(Call(a, "Door", "Slam")));
    EXPECT_FALSE(list.AddPersistent(Call(a, "Window", "Open")));
    list.Invoke();
    EXPECT_TRUE(log.empty());
}

TEST_F(CallbackListTest, DynamicArgumentsAndTheSenderDataForm) {
    CallbackList<float> values;
    PersistentCall dyn = Call(a, "Door", "OpenBy");
    // A dynamic call takes its argument from Invoke, so 0.5 is logged as 0.50, while the next call
    // keeps its fixed 9.
    dyn.dynamic = true;
    values.AddPersistent(dyn);
    values.AddPersistent(Call(a, "Door", "OpenBy", ArgValue::Float(9))); // its own argument wins
    float got = 0;
    values.AddListener([&](float v) { got = v; });
    values.Invoke(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"A.OpenBy 0.50", "A.OpenBy 9.00"}));
    EXPECT_FLOAT_EQ(got, 0.5f);

    log.clear();
    SenderDataCallbackList event;
    event.AddPersistent(Call(b, "Door", "Open"));
    Component* sender = nullptr;
    int data = 0;
    event.AddListener([&](Component* s, const std::any& d) {
        sender = s;
        // any_cast throws when the stored type differs, so the value passed to Invoke must be
        // exactly an int.
        data = std::any_cast<int>(d);
    });
    Door* door = a->GetComponent<Door>();
    event.Invoke(door, std::any(42));
    EXPECT_EQ(log, (std::vector<std::string>{"B.Open"}));
    EXPECT_EQ(sender, door);
    EXPECT_EQ(data, 42);
}

TEST_F(CallbackListTest, CopiesKeepPersistentTargetsOnly) {
    CallbackList<> list;
    list.AddPersistent(Call(a, "Door", "Open"));
    list.AddListener([this] { log.push_back("listener"); });
    CallbackList<> copy = list;
    // Invoking the copy alone shows that the listener stayed behind with the original.
    copy.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Open"}));
}

} // namespace
} // namespace nudge::test
