// The loading scene's two behaviours in an engine of the test's own: a fetch answered after the
// game scene started still reaches the store and the record, and a failed dependency check
// leaves the record on its initial values while the watchdog loads the game.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "apps/nudge-tool/config_server.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scoped_prefs.h"
#include "monetization/config/remote_config.h"
#include "monetization/config/remote_config_loader.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/config/service_settings.h"
#include "monetization/startup/loading_timeout.h"
#include "monetization/startup/loading_view_controller.h"
#include "monetization/utils/utility.h"

using namespace monetization;

namespace {

// Plays the loading scene in a private engine and watches whether the game scene starts and what
// ends up in the store and the record. Scene 0 carries both loading components, and scene 1 only
// sets a flag, so the flag tells when the flow has moved on. Game time advances by counted frames
// and not by the clock, while the test server answers in real time; the tests use that gap to
// choose which comes first.
struct LoadingFlow : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::LogCapture log;
    nudge::tool::ConfigServer server;
    // Declared after the store, the log and the server, so it is destroyed before them and its
    // components never outlive what they use.
    nudge::Engine engine;
    bool gameLoaded = false;

    void SetUp() override {
        RemoteConfig::ResetToInitialValues();
        ServiceSettings::Reset();
        RemoteConfigService::DefaultInstance().Reset();
        Utility::SetReachabilityOverride("on");
        engine.RegisterScene(0, "loading", [](nudge::Engine& e) {
            nudge::SceneObject* o = e.CreateObject("Loader");
            o->AddComponent<LoadingViewController>();
            o->AddComponent<LoadingTimeout>();
        });
        engine.RegisterScene(1, "game", [this](nudge::Engine&) { gameLoaded = true; });
    }
    void TearDown() override {
        server.Stop();
        Utility::SetReachabilityOverride("");
        RemoteConfigService::SimulateDependencyStatus(DependencyStatus::Available);
        ServiceSettings::Reset();
        RemoteConfig::ResetToInitialValues();
    }
    // Adding 0.5 rounds to the nearest frame, since the cast alone would drop a frame when the
    // product falls just short: 8.6 s is 516 frames.
    void RunGameSeconds(double seconds) { engine.RunFrames(int(seconds * 60.0 + 0.5), 1.0 / 60.0); }
};

TEST_F(LoadingFlow, AFetchAnsweredAfterTheGameSceneStartedStillUpdatesTheStoreAndTheRecord) {
    RemoteConfigLoader::AssignLocalDefaults();
    ASSERT_GT(server.Start(0), 0);
    // The group default passes the group rule over the seeded local_default; a test group would be
    // refused and 99 would never reach the store.
    server.SetBody(R"({"ab_test_group": "default", "ad_delay": 99, "enable_fade_on_transition": "true"})");
    server.SetDelayMs(300);
    ServiceSettings::configUrl = server.Url();
    engine.LoadSceneNow(0);
    // The headless frames outrun the server: the game scene comes first.
    RunGameSeconds(8.6);
    ASSERT_TRUE(gameLoaded);
    // Still the offline value, which shows that the fetch had not been applied when the game scene
    // started.
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 30);
    auto start = std::chrono::steady_clock::now();
    while (RemoteConfig::interstitialAdDelay != 99 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        engine.Frame(1.0 / 60.0);
        // Gives the server real time to answer while the frames go on delivering main-thread work.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 99);
    EXPECT_TRUE(RemoteConfig::enableFadeOnTransition);
    EXPECT_EQ(nudge::Prefs::GetInt("interstitialAdDelay"), 99);
    EXPECT_EQ(nudge::Prefs::GetString("GroupNameKey"), "default");
    EXPECT_TRUE(log.Contains(">>> ApplyFirebaseFetchedData"));
}

TEST_F(LoadingFlow, ADependencyFailureKeepsTheInitialValuesAndTheWatchdogLoadsTheGame) {
    RemoteConfigLoader::AssignLocalDefaults();
    // A marker in the store: any load would copy 77 into the record, so the 30 at the end proves
    // that none took place.
    nudge::Prefs::SetInt("interstitialAdDelay", 77);
    RemoteConfigService::SimulateDependencyStatus(DependencyStatus::UnavailableMissing);
    engine.LoadSceneNow(0);
    // 714 frames must not be enough and 72 more must be, which places the watchdog between 11.9
    // and 13.1 game seconds.
    RunGameSeconds(11.9);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(gameLoaded);
    RunGameSeconds(1.2);
    EXPECT_TRUE(gameLoaded);
    EXPECT_TRUE(log.Contains(">>> Loading timeout, loading default values"));
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 30) << "the record was never loaded";
    EXPECT_EQ(RemoteConfig::ab_test_group, "local_default");
}

} // namespace
