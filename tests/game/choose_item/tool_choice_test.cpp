// The two-tool choice and the tool switching: ad-paid and free choices, the remote switch, the
// level-complete deactivation, and the layers a switch gives tool objects and their children.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/prefs/scoped_prefs.h"
#include "engine/ui/button.h"
#include "game/choose_item/choose_item_controller.h"
#include "game/choose_item/tool_controller.h"
#include "game/core/event_manager.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"
#include "tests/support/fake_ad_network.h"

namespace {

using game::ChooseItemController;
using game::Pickup;
using game::ToolController;
using monetization::RemoteConfig;
using nudge::SceneObject;

// Fixture for the ad-paid choice. A test sets its RemoteConfig values first and then calls Build,
// because the controller decides at start-up whether to offer the choice at all. Clicks are
// simulated by invoking the buttons' events, and the results are read from got, adRequests and the
// controller's currentItem.
struct ToolChoiceTest : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::Engine engine;
    monetization::AdsManager* ads = nullptr;
    nudge_test::FakeAdNetwork* net = nullptr; ///< the manager's only network, driven by the tests
    ChooseItemController* choice = nullptr;
    SceneObject* screen = nullptr;
    SceneObject* firstMark = nullptr;
    SceneObject* secondMark = nullptr;
    nudge::Button* firstBtn = nullptr;
    nudge::Button* secondBtn = nullptr;
    nudge::Button* noThanks = nullptr;
    // Outcome events in the order they fired; the listeners added in Build append to it.
    std::vector<std::string> got;
    int adRequests = 0;

    void SetUp() override {
        RemoteConfig::ResetToInitialValues();
        monetization::AdsManager::SetRecorder([this](std::string_view c) {
            // rfind with position 0 is a prefix test, so whatever follows the command name is
            // ignored. A request that the network cannot serve is counted as well.
            if (c.rfind("ShowRewardedAd", 0) == 0) ++adRequests;
        });
        SceneObject* a = engine.CreateObject("Ads");
        net = engine.CreateObject("FakeAdNetwork", a)->AddComponent<nudge_test::FakeAdNetwork>();
        ads = a->AddComponent<monetization::AdsManager>();
        // The network is handed over directly, so setting net->rewardedReady decides whether the
        // next ad request succeeds.
        ads->admobAdNetwork = net;
        ads->Init_MemoryThreshold = 1 << 30; // the mediation network is never started here
        monetization::Utility::SetReachabilityOverride("on");
    }
    void TearDown() override {
        // The recorder captures this fixture and is held statically, so it has to go before the
        // fixture does.
        monetization::AdsManager::SetRecorder(nullptr);
        monetization::Utility::SetReachabilityOverride("");
        RemoteConfig::ResetToInitialValues();
    }

    void Build() {
        // The batch holds back the start-up callbacks until every field and listener is in place.
        // Without it the controller would start with null buttons, and a "none" fired during
        // start-up would be missed by got.
        engine.BeginLifecycleBatch();
        SceneObject* root = engine.CreateObject("Tool Choice");
        screen = engine.CreateObject("Choice Screen", root);
        // Starts hidden, so a visible screen after Build proves that the controller opened it.
        screen->SetActive(false);
        firstBtn = engine.CreateObject("First", screen)->AddComponent<nudge::Button>();
        secondBtn = engine.CreateObject("Second", screen)->AddComponent<nudge::Button>();
        noThanks = engine.CreateObject("No Thanks", screen)->AddComponent<nudge::Button>();
        firstMark = engine.CreateObject("First Ad", &firstBtn->GetObject());
        secondMark = engine.CreateObject("Second Ad", &secondBtn->GetObject());
        choice = root->AddComponent<ChooseItemController>();
        choice->canvas = screen;
        choice->firstItemBtn = firstBtn;
        choice->secondItemBtn = secondBtn;
        choice->noThanksBtn = noThanks;
        choice->firstItemAdIcon = firstMark;
        choice->secondItemAdIcon = secondMark;
        choice->OnGetFirstItem.AddListener([this] { got.push_back("first"); });
        choice->OnGetSecondItem.AddListener([this] { got.push_back("second"); });
        choice->OnGetNoItem.AddListener([this] { got.push_back("none"); });
        engine.EndLifecycleBatch();
    }
};

// Walks one choice through refusal, purchase, free switching, declining and level completion. The
// steps build on each other: ownership and the counts carry over from one block to the next.
TEST_F(ToolChoiceTest, ItemsCostAnAdOnceAndThenSwitchFreely) {
    Build();
    EXPECT_TRUE(screen->ActiveSelf());
    // With no ad ready the click still makes a request, but nothing is granted: currentItem stays
    // -1, no event fires and the ad mark remains.
    net->rewardedReady = false;
    firstBtn->OnClick().Invoke();
    EXPECT_EQ(choice->currentItem, -1);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(firstMark->ActiveSelf());

    net->rewardedReady = true;
    firstBtn->OnClick().Invoke();
    secondBtn->OnClick().Invoke();
    // One refused request plus one for each of the two items bought makes 3.
    EXPECT_EQ(adRequests, 3);
    EXPECT_FALSE(firstMark->ActiveSelf());
    EXPECT_FALSE(secondMark->ActiveSelf());
    EXPECT_EQ(choice->currentItem, 2);

    net->rewardedReady = false; // owned items never ask again
    firstBtn->OnClick().Invoke();
    EXPECT_EQ(choice->currentItem, 1);
    firstBtn->OnClick().Invoke(); // already in use: nothing
    secondBtn->OnClick().Invoke();
    // Still 3: three more clicks on owned items made no request, although no ad was ready.
    EXPECT_EQ(adRequests, 3);
    // Two purchases and two switches give four entries; the click on the item already in use added
    // none.
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "first", "second"}));

    noThanks->OnClick().Invoke();
    EXPECT_EQ(got.back(), "none");
    EXPECT_EQ(choice->currentItem, 2) << "declining keeps the item in use";

    // Completion deactivates the controller's object. The click after it must leave got at 5
    // entries: four item events and one "none".
    game::EventManager::DoFireLevelComplete();
    EXPECT_FALSE(choice->GetObject().ActiveSelf());
    noThanks->OnClick().Invoke();
    EXPECT_EQ(got.size(), 5u) << "a deactivated choice no longer listens to its buttons";
}

TEST_F(ToolChoiceTest, SwitchedOffRemotelyTheLevelStartsWithNoItem) {
    // Has to come before Build, since the "none" event fires during start-up and no frame is run
    // afterwards.
    RemoteConfig::enableToolSelection = false;
    Build();
    EXPECT_EQ(got, (std::vector<std::string>{"none"}));
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FALSE(choice->GetObject().ActiveSelf());
}

// Fixture for the layer rules of a tool switch. It needs neither ads nor preferences, only objects
// with known layers.
struct ToolSwitchTest : ::testing::Test {
    nudge::Engine engine;
    SceneObject* Make(const char* name, int layer, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->SetLayer(layer);
        return o;
    }
};

// Each object gets a start layer different from the one expected after a change, so an untouched
// object cannot pass for a moved one.
TEST_F(ToolSwitchTest, PickupsMoveToTheirLayersAndTheirChildrenToLayerZero) {
    SceneObject* sponge = Make("Sponge", 7);
    SceneObject* spongeGrip = Make("Grip", 9, sponge);
    // A grandchild, to show that the reset to layer 0 goes down the whole hierarchy and not just
    // one level.
    SceneObject* spongeDeep = Make("Deep", 9, spongeGrip);
    SceneObject* reached = Make("Reached", 2);
    SceneObject* reachedChild = Make("Reached Child", 9, reached);
    SceneObject* brush = Make("Brush", 7);
    SceneObject* bristles = Make("Bristles", 9, brush);
    SceneObject* handle = Make("Handle", 9);
    SceneObject* handleTip = Make("Handle Tip", 9, handle);
    auto* tools = engine.CreateObject("Tools")->AddComponent<ToolController>();
    // The values after the object are the active state it should end up with, its layer override
    // and its dependent records. An override of -1 stands for none, which is why 0 remains usable
    // as a real layer.
    Pickup a{"sponge", sponge, true, -1, {}};
    // Carries an override of 5 and must still stay on layer 2: the ignore layer wins over the
    // override, while the active state is applied all the same.
    Pickup b{"reached", reached, false, 5, {}};
    // The handle is a dependent record of the brush and not its child in the scene, so it is
    // reached only through the record.
    Pickup c{"brush", brush, true, 0, {Pickup{"handle", handle, false, 3, {}}}};
    tools->pickupObjects = {a, b, c};
    int setups = 0, changes = 0;
    tools->onToolSetup.AddListener([&] { ++setups; });
    tools->onToolChanged.AddListener([&] { ++changes; });

    tools->OnChangeTool();
    EXPECT_EQ(sponge->Layer(), 12) << "no override: the tool layer";
    EXPECT_EQ(spongeGrip->Layer(), 0);
    EXPECT_EQ(spongeDeep->Layer(), 0);
    EXPECT_FALSE(reached->ActiveSelf());
    EXPECT_EQ(reached->Layer(), 2) << "an object on the ignore layer keeps its layer";
    EXPECT_EQ(reachedChild->Layer(), 9) << "and so do its children";
    EXPECT_EQ(brush->Layer(), 0) << "an override of 0 means layer 0";
    EXPECT_EQ(bristles->Layer(), 0);
    EXPECT_FALSE(handle->ActiveSelf());
    EXPECT_EQ(handle->Layer(), 3);
    EXPECT_EQ(handleTip->Layer(), 9) << "a dependent record's own children are left alone";

    // A second change fires onToolChanged again but not onToolSetup, which belongs to the first
    // change alone: 1 setup, 2 changes.
    tools->OnChangeTool();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(changes, 2);
}

} // namespace
