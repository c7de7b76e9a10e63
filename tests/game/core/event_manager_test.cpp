#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/event_manager.h"

using namespace game;

namespace {

struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool unsubscribeSelf = false;
    void OnStart() {
        log->push_back(name);
        if (unsubscribeSelf) EventManager::OnLevelStart.Unsubscribe(this, &Listener::OnStart);
    }
    void OnLimiter(bool state) { log->push_back(name + (state ? ":on" : ":off")); }
    void OnFade(Callback cb) {
        log->push_back(name + ":fade");
        if (cb) cb();
    }
};

struct EventManagerTest : ::testing::Test {
    void TearDown() override {
        EventManager::OnLevelStart.Clear();
        EventManager::OnLimiterStateChange.Clear();
        EventManager::OnPlayFade.Clear();
        EventManager::SetObserver(nullptr);
    }
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, FireWithoutSubscribersDoesNothingAndNeverRunsTheCallback) {
    bool ran = false;
    EventManager::DoFirePlayFade([&] { ran = true; });
    EventManager::DoFireLevelStart();
    EXPECT_FALSE(ran);
}

TEST_F(EventManagerTest, SubscriptionOrderAndDoubleSubscription) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventManager::OnLevelStart.Subscribe(&a, &Listener::OnStart);
    EventManager::OnLevelStart.Subscribe(&b, &Listener::OnStart);
    EventManager::OnLevelStart.Subscribe(&a, &Listener::OnStart);
    EventManager::DoFireLevelStart();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    EventManager::OnLevelStart.Unsubscribe(&a, &Listener::OnStart); // removes the last "a"
    EventManager::DoFireLevelStart();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    Listener stranger{&log, "x"};
    EventManager::OnLevelStart.Unsubscribe(&stranger, &Listener::OnStart); // not there: no effect
    EventManager::DoFireLevelStart();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventManagerTest, HandlerThatLeavesDuringAFireLetsTheRestRun) {
    Listener a{&log, "a", true}, b{&log, "b"};
    EventManager::OnLevelStart.Subscribe(&a, &Listener::OnStart);
    EventManager::OnLevelStart.Subscribe(&b, &Listener::OnStart);
    EventManager::DoFireLevelStart();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    EventManager::DoFireLevelStart();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, PayloadsReachHandlersAndTheObserver) {
    Listener a{&log, "a"};
    EventManager::OnLimiterStateChange.Subscribe(&a, &Listener::OnLimiter);
    EventManager::OnPlayFade.Subscribe(&a, &Listener::OnFade);
    std::vector<std::string> seen;
    EventManager::SetObserver(
        [&](std::string_view e, const nlohmann::json& args) { seen.push_back(std::string(e) + args.dump()); });
    bool ran = false;
    EventManager::DoFireLimiterStateChange(false);
    EventManager::DoFirePlayFade([&] { ran = true; });
    EventManager::DoFireLevelLoaded(20, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(log, (std::vector<std::string>{"a:off", "a:fade"}));
    EXPECT_EQ(seen,
              (std::vector<std::string>{R"(OnLimiterStateChange{"state":false})", R"(OnPlayFade{"callback":true})",
                                        R"(OnLevelLoaded{"levelData":null,"levelNo":20})"}));
}

} // namespace
