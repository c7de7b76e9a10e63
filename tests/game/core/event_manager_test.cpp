/*
 * Checks how the game's static events deliver to their subscribers and to the observer. Listener
 * components append their tag to a shared log, and a test fires an event and compares the log with
 * the expected order. The cases cover duplicate entries, handlers that unsubscribe or destroy
 * others in the middle of a fire, and subscriptions tied to a component's enabled state.
 * Subscriber lists and observer are static and outlive a test, so the fixture clears those it uses
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/event_manager.h"

using namespace game;

namespace {

// Global so that listeners need no pointer to the fixture; SetUp empties it for each test.
std::vector<std::string> g_log;

// A subscriber whose public fields choose what it does when called: only log, leave the list, or
// destroy another object.
class Listener : public nudge::Behaviour {
public:
    std::string tag;
    bool unsubscribeSelf = false;
    bool subscribeWhileEnabled = false;
    // A handle and not a pointer: once the victim is gone Get returns null, so a second fire does
    // not destroy it again.
    nudge::Handle<nudge::SceneObject> destroyOnStart;

    void LevelStarted() {
        // Logged before the side effects, so the entry is there even when the handler then removes
        // itself.
        g_log.push_back(tag);
        if (unsubscribeSelf) EventManager::OnLevelStart.Unsubscribe(this, &Listener::LevelStarted);
        if (nudge::SceneObject* victim = destroyOnStart.Get()) victim->DestroyImmediate();
    }
    void OnLimiter(bool state) { g_log.push_back(tag + (state ? ":on" : ":off")); }
    void OnFade(Callback cb) {
        g_log.push_back(tag + ":fade");
        if (cb) cb();
    }

protected:
    void OnEnable() override {
        // There is no matching unsubscribe here; the event itself has to follow the component's
        // state, which the tests rely on.
        if (subscribeWhileEnabled) EventManager::OnLevelStart.SubscribeWhileEnabled(this, &Listener::LevelStarted);
    }
};

struct EventManagerTest : ::testing::Test {
    void SetUp() override { g_log.clear(); }
    // Runs while the engine and its listeners still exist, as members are destroyed after
    // TearDown. The observer must go too, because the lambdas given to it capture locals of the
    // finished test body.
    void TearDown() override {
        EventManager::OnLevelStart.Clear();
        EventManager::OnLimiterStateChange.Clear();
        EventManager::OnPlayFade.Clear();
        EventManager::SetObserver(nullptr);
    }
    Listener* Make(const std::string& tag, bool whileEnabled = false) {
        auto* o = engine.CreateObject(tag);
        auto* l = o->AddComponent<Listener>();
        l->tag = tag;
        l->subscribeWhileEnabled = whileEnabled;
        // The switch is read in OnEnable, which ran as the component was added.
        if (whileEnabled) {
            // Switching off and on runs OnEnable a second time, now with subscribeWhileEnabled
            // set, and so makes the subscription.
            l->SetEnabled(false);
            l->SetEnabled(true);
        }
        return l;
    }
    // Returns only what this one fire logged, since the log is emptied first.
    std::vector<std::string> Fire() {
        g_log.clear();
        EventManager::DoFireLevelStart();
        return g_log;
    }
    using Log = std::vector<std::string>;
    nudge::Engine engine;
};

TEST_F(EventManagerTest, FireWithoutSubscribersDoesNothingAndNeverRunsTheCallback) {
    bool ran = false;
    EventManager::DoFirePlayFade([&] { ran = true; });
    EventManager::DoFireLevelStart();
    EXPECT_FALSE(ran);
}

// Subscribing twice makes two entries, so a is called twice, in list order. Unsubscribing takes
// away one entry per call.
TEST_F(EventManagerTest, SubscriptionOrderAndDoubleSubscription) {
    Listener *a = Make("a"), *b = Make("b");
    EventManager::OnLevelStart.Subscribe(a, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(b, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(a, &Listener::LevelStarted);
    EXPECT_EQ(Fire(), (Log{"a", "b", "a"}));
    EventManager::OnLevelStart.Unsubscribe(a, &Listener::LevelStarted); // removes the last "a"
    EXPECT_EQ(Fire(), (Log{"a", "b"}));
    Listener* stranger = Make("x");
    EventManager::OnLevelStart.Unsubscribe(stranger, &Listener::LevelStarted); // not there: no effect
    EXPECT_EQ(Fire(), (Log{"a", "b"}));
}

// The list changes while it is being walked: a removes itself in the first fire, and b must
// neither be skipped nor called twice. The second fire shows that the removal lasted.
TEST_F(EventManagerTest, HandlerThatLeavesDuringAFireLetsTheRestRun) {
    Listener *a = Make("a"), *b = Make("b");
    a->unsubscribeSelf = true;
    EventManager::OnLevelStart.Subscribe(a, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(b, &Listener::LevelStarted);
    EXPECT_EQ(Fire(), (Log{"a", "b"}));
    EXPECT_EQ(Fire(), (Log{"b"}));
}

TEST_F(EventManagerTest, SubscriberDestroyedByAnEarlierHandlerOfTheSameFireIsNotCalled) {
    Listener *a = Make("a"), *b = Make("b"), *c = Make("c");
    a->destroyOnStart = b->ObjectHandle();
    EventManager::OnLevelStart.Subscribe(a, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(b, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(c, &Listener::LevelStarted);
    // b never unsubscribes: the fire must skip it (under ASan a call would be a use after free).
    EXPECT_EQ(Fire(), (Log{"a", "c"}));
    // In this fire a finds its handle empty and destroys nothing, while the entry of b is still
    // passed over.
    EXPECT_EQ(Fire(), (Log{"a", "c"}));
    // The orphaned entry is dropped at the next change of the list.
    EventManager::OnLevelStart.Unsubscribe(c, &Listener::LevelStarted);
    EventManager::OnLevelStart.Subscribe(c, &Listener::LevelStarted);
    // Of the entries a, b and c, the change drops the orphaned b along with c; adding c again
    // leaves a and c, hence 2.
    EXPECT_EQ(EventManager::OnLevelStart.Count(), 2u);
}

TEST_F(EventManagerTest, SubscriptionWhileEnabledFollowsTheComponentSwitchAndDestruction) {
    Listener* a = Make("a", true);
    EXPECT_EQ(Fire(), (Log{"a"})) << "one entry after enable, disable, enable";
    a->SetEnabled(false);
    EXPECT_EQ(Fire(), Log{});
    a->SetEnabled(true);
    EXPECT_EQ(Fire(), (Log{"a"}));
    a->GetObject().SetActive(false);
    EXPECT_EQ(Fire(), Log{});
    a->GetObject().SetActive(true);
    a->GetObject().DestroyImmediate();
    // Destruction alone empties the list here; no further subscribe or unsubscribe is needed.
    EXPECT_EQ(EventManager::OnLevelStart.Count(), 0u);
    EXPECT_EQ(Fire(), Log{});
}

// The observer gets the event name and its arguments as a JSON object, joined here into one
// string. Keys come out in alphabetical order, so levelData precedes levelNo, and a callback
// appears only as true or false.
TEST_F(EventManagerTest, PayloadsReachHandlersAndTheObserver) {
    Listener* a = Make("a");
    EventManager::OnLimiterStateChange.Subscribe(a, &Listener::OnLimiter);
    EventManager::OnPlayFade.Subscribe(a, &Listener::OnFade);
    std::vector<std::string> seen;
    EventManager::SetObserver(
        [&](std::string_view e, const nlohmann::json& args) { seen.push_back(std::string(e) + args.dump()); });
    bool ran = false;
    EventManager::DoFireLimiterStateChange(false);
    EventManager::DoFirePlayFade([&] { ran = true; });
    // Nobody subscribes to this event, yet the observer must see it; g_log therefore has two
    // entries and seen has three.
    EventManager::DoFireLevelLoaded(20, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_log, (Log{"a:off", "a:fade"}));
    EXPECT_EQ(seen,
              (std::vector<std::string>{R"(OnLimiterStateChange{"state":false})", R"(OnPlayFade{"callback":true})",
                                        R"(OnLevelLoaded{"levelData":null,"levelNo":20})"}));
}

// The comparison is element by element, so the calls must stand in the order of EventNames. A new
// event needs its fire call here at the same position.
TEST_F(EventManagerTest, EventNamesAreExactlyTheNamesTheObserverSees) {
    // Holds views and not copies, which requires the event names to outlive the fire that passed
    // them.
    std::vector<std::string_view> seen;
    EventManager::SetObserver([&](std::string_view e, const nlohmann::json&) { seen.push_back(e); });
    EventManager::DoFireOnAdmobAdClosed();
    EventManager::DoFireAdmobBannerLoaded();
    EventManager::DoFirePlayLevelStartFadeIn(nullptr, nullptr, nullptr);
    EventManager::DoFirePlayLevelStartFadeOut(nullptr);
    EventManager::DoFirePlayFade(nullptr);
    EventManager::DoFirePreLoadGame();
    EventManager::DoFireLevelLoaded(0, nullptr);
    EventManager::DoFireLevelStart();
    EventManager::DoFireTaskComplete();
    EventManager::DoFireLevelComplete();
    EventManager::DoFireLevelSkip();
    EventManager::DoFireUnloadLevel();
    EventManager::DoFireCompleteContinue();
    EventManager::DoFireShowTut();
    EventManager::DoFireLimiterStateChange(true);
    EventManager::DoFireUpdateCurrency();
    EventManager::DoFireResetLevel();
    EventManager::DoFireDragStart(nullptr);
    EventManager::DoFireDragEnd();
    EventManager::DoFireDragEndManually();
    EventManager::DoFirePlayClicked();
    EventManager::DoFireSettingClicked();
    EXPECT_EQ(seen, EventManager::EventNames());
}

} // namespace
