// The store <-> record transformations: offline seeding, the A/B group rule, applying fetched
// values and loading the record, with the exact texts of the summary log.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scoped_prefs.h"
#include "monetization/config/game_constants.h"
#include "monetization/config/remote_config.h"
#include "monetization/config/remote_config_loader.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/config/service_settings.h"
#include "tools/global_prefs/global_prefs.h"

using monetization::GameConstants;
using monetization::RemoteConfig;
using monetization::RemoteConfigLoader;
using monetization::RemoteConfigService;
using nudge::Prefs;
using vandrel::tools::GlobalPrefs;

namespace {

// Runs the loader against a preference store and the shared configuration service, with the log
// captured, and checks three places after each step: the store, the static RemoteConfig record and
// the rate level in GlobalPrefs. Data flows from offline defaults or service values into the
// store, and from there into the record; the group rule decides whether service values may enter
// the store at all. No server is needed, because the tests hand their values to the service as
// defaults. Record, settings and service are static, so SetUp resets them before each test.
struct LoaderTest : ::testing::Test {
    nudge::ScopedPrefs prefs;
    nudge::LogCapture log;
    void SetUp() override {
        RemoteConfig::ResetToInitialValues();
        monetization::ServiceSettings::Reset();
        RemoteConfigService::DefaultInstance().Reset();
    }
    void TearDown() override { RemoteConfig::ResetToInitialValues(); }
    // Counts captured lines equal to the whole text, not lines that merely contain it. The summary
    // counts as one line although it has line breaks inside.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text == text ? 1 : 0;
        return n;
    }
};

// The spacing and spelling are part of the expected text, since the whole summary is compared. The
// watchdog test also uses its beginning, up to the RateInterval row.
constexpr const char* kOfflineSummary =
    ">>>>> Remote Configs <<<<<<\n"
    "GroupName:                          local_default\n"
    "InterDelay:                         30\n"
    "AdStartLevel:                       0\n"
    "AppOpen:                            False\n"
    "NoInternet:                         False\n"
    "RateStartLevel:                     5\n"
    "CollapasibleBanner:                 False\n"
    "RateInterval:                       5\n"
    "ToolSelection:                      True\n"
    "First Time Gameplay:                True\n"
    "Enable Start Screen:                True\n"
    "Enable Level Selection On Launch:    False\n"
    "Enable Fade On Transition:    False";

TEST_F(LoaderTest, FirstStartOfflineSeedsTheStoreOnceAndLoadsTheOfflineDefaults) {
    RemoteConfigLoader::AssignLocalDefaults();
    EXPECT_EQ(Logged(">>>AB:LOCAL_ASSIGNDEFAULTGROUPKEYlocal_assigned_group"), 1);
    EXPECT_EQ(Prefs::GetString("AssignLocalDefault"), "local_assigned_group");
    EXPECT_EQ(Prefs::GetInt("interstitialAdDelay", -1), 30);
    // Start level and interval share one text, joined by an underscore.
    EXPECT_EQ(Prefs::GetString("RateUsView"), "5_5");
    ASSERT_TRUE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_EQ(Logged(kOfflineSummary), 1);
    // The rate level is one below the start level: 5 - 1 = 4.
    EXPECT_EQ(GlobalPrefs::RateLevel(), 4);

    // A later offline start writes nothing: the values of the last application stay.
    Prefs::SetString("GroupNameKey", "B");
    // The AssignLocalDefault entry from the first call is still in the store; a second seeding
    // would put local_default back over B and log its line again.
    RemoteConfigLoader::AssignLocalDefaults();
    EXPECT_EQ(Prefs::GetString("GroupNameKey"), "B");
    EXPECT_EQ(Logged(">>>AB:LOCAL_ASSIGNDEFAULTGROUPKEYlocal_assigned_group"), 1);
}

TEST_F(LoaderTest, GroupRuleTable) {
    struct Case {
        const char* serviceGroup;
        const char* storedGroup; // nullptr: never stored
        bool apply;
    };
    // A service group of default is applied over anything. A test group is refused only where the
    // store already holds local_default or default; it is accepted on a device with no stored
    // group and over another test group, as with C over B.
    for (Case c : {Case{"default", "local_default", true},
                   {"default", "default", true},
                   {"default", "B", true},
                   {"default", nullptr, true},
                   {"B", "local_default", false},
                   {"B", "default", false},
                   {"B", "B", true},
                   {"C", "B", true},
                   {"B", nullptr, true}}) {
        // Clears the group of the previous case, so that a nullptr case really has no stored key.
        Prefs::DeleteAll();
        if (c.storedGroup) Prefs::SetString(GameConstants::LOCAL_GROUPNAMEKEY, c.storedGroup);
        RemoteConfigService::DefaultInstance().SetDefaultsAsync({{"ab_test_group", c.serviceGroup}}, nullptr);
        EXPECT_EQ(RemoteConfigLoader::ShouldApplyFetchedRemoteConfig(RemoteConfigService::DefaultInstance()), c.apply)
            << c.serviceGroup << " over " << (c.storedGroup ? c.storedGroup : "(none)");
        EXPECT_EQ(Logged(std::string(">>>> AB_Testing = ") + c.serviceGroup), 1) << c.serviceGroup;
        // The same service group comes up in several cases, so without this the count of its log
        // line would grow past 1.
        log.Clear();
    }
}

TEST_F(LoaderTest, ApplyingCopiesEveryValueCutsIntegersTo32BitsAndLoads) {
    auto defaults = RemoteConfigLoader::DefaultsMap();
    ASSERT_EQ(defaults.size(), 12u);
    EXPECT_EQ(defaults.front().first, "ab_test_group");
    EXPECT_EQ(defaults.back().first, "enable_fade_on_transition");
    // The binding is by reference, so the edits land in the list that is handed to the service.
    // The entries left alone keep their offline defaults, which is why the quick ad delay is still
    // 30 below.
    for (auto& [key, value] : defaults) {
        if (key == "ab_test_group") value = "B";
        if (key == "ad_delay") value = int64_t(4294967296LL + 45); // 2^32 + 45 cut to 45
        if (key == "rate_us_view") value = "3_10";
        if (key == "enable_fade_on_transition") value = "True";
    }
    RemoteConfigService::DefaultInstance().SetDefaultsAsync(defaults, nullptr);
    RemoteConfigLoader::ApplyFirebaseFetchedData(RemoteConfigService::DefaultInstance());
    EXPECT_EQ(Logged(">>> ApplyFirebaseFetchedData"), 1);
    EXPECT_EQ(Prefs::GetString("AssignLocalDefault"), "local_assigned_group");
    EXPECT_EQ(Prefs::GetString("FirstTimeGameplay"), "true") << "a boolean default reads as true";
    EXPECT_EQ(RemoteConfig::ab_test_group, "B");
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 45);
    EXPECT_EQ(RemoteConfig::rateUsStartLevel, 3);
    EXPECT_EQ(RemoteConfig::rateUsInterval, 10);
    EXPECT_TRUE(RemoteConfig::enableFadeOnTransition);
    EXPECT_EQ(RemoteConfig::interstitialQuickAdDelay, 30);
    // The start level 3 from 3_10 gives 3 - 1 = 2.
    EXPECT_EQ(GlobalPrefs::RateLevel(), 2);

    // Not applied (stored group local_default, service says B): the record loads the store again.
    Prefs::SetString("GroupNameKey", "local_default");
    // The service still says True for this switch, so a false in the record afterwards can only
    // have come from the store.
    Prefs::SetString("EnableFadeOnTransition", "false");
    log.Clear();
    RemoteConfigLoader::ApplyFirebaseFetchedData(RemoteConfigService::DefaultInstance());
    EXPECT_EQ(Logged(">>> ApplyFirebaseFetchedData"), 0);
    EXPECT_EQ(RemoteConfig::ab_test_group, "local_default");
    EXPECT_FALSE(RemoteConfig::enableFadeOnTransition);
}

TEST_F(LoaderTest, ARatePairMovesTheFirstPromptOnlyForward) {
    RemoteConfigLoader::AssignLocalDefaults();
    Prefs::SetString("RateUsView", "3_10");
    // A start level of 3 would give 2, but the level already stands at 7 and a load must not pull
    // it back. The interval from the same pair is still taken.
    GlobalPrefs::SetRateLevel(7);
    ASSERT_TRUE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_EQ(GlobalPrefs::RateLevel(), 7);
    EXPECT_EQ(RemoteConfig::rateUsInterval, 10);
}

TEST_F(LoaderTest, ABadStoredTextStopsTheLoadThere) {
    RemoteConfigLoader::AssignLocalDefaults();
    Prefs::SetString("Local_Collapsible_Banner", "True");
    // This text is neither true nor false. The ad delay and the banner switch are read before it
    // and the fade switch after it, so the checks below show exactly where the load stopped.
    Prefs::SetString("Local_Enable_Tool_Selection", "yes");
    Prefs::SetString("EnableFadeOnTransition", "true");
    Prefs::SetInt("interstitialAdDelay", 12);
    EXPECT_FALSE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 12);
    EXPECT_TRUE(RemoteConfig::enableCollapsibleBanner);
    EXPECT_FALSE(RemoteConfig::enableFadeOnTransition) << "fields after the bad one keep their values";
    // The load ended before the rate pair was read, so the level comes from the record's initial
    // start level: 5 - 1 = 4.
    EXPECT_EQ(GlobalPrefs::RateLevel(), RemoteConfig::rateUsStartLevel - 1)
        << "the rate prompt still waits for its start level";
    EXPECT_TRUE(log.Contains("\"Local_Enable_Tool_Selection\""));
    EXPECT_FALSE(log.Contains(">>>>> Remote Configs <<<<<<"));

    // A rate text without an underscore stops after the start level.
    Prefs::SetString("Local_Enable_Tool_Selection", "true");
    Prefs::SetString("RateUsView", "8");
    EXPECT_FALSE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_EQ(RemoteConfig::rateUsStartLevel, 8);
    EXPECT_EQ(RemoteConfig::rateUsInterval, 5);
    // The fade switch now holds its stored value although the load failed, so the switches are
    // read before the rate pair.
    EXPECT_TRUE(RemoteConfig::enableFadeOnTransition);
}

TEST_F(LoaderTest, KeysThatWereNeverStoredReadAsTheOfflineDefaultsAndStoreNothing) {
    // A new device whose first fetch failed: nothing stored yet, the load still goes to its end.
    GlobalPrefs::SetRateLevel(0);
    // A value that is neither stored nor a default: if the load skipped absent keys, 99 would stay
    // in the record.
    RemoteConfig::interstitialAdDelay = 99;
    ASSERT_TRUE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_EQ(Logged(kOfflineSummary), 1);
    EXPECT_FALSE(log.Contains("not fully loaded"));
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 30) << "interstitials stay paced";
    EXPECT_EQ(GlobalPrefs::RateLevel(), 4);
    // Had the load stored local_default here, the group rule would refuse a test group such as B
    // from then on.
    EXPECT_FALSE(Prefs::HasKey("GroupNameKey")) << "the device can still be put in a test group";
    EXPECT_FALSE(Prefs::HasKey("AssignLocalDefault"));
    EXPECT_FALSE(Prefs::HasKey("AppOpenAdKey"));

    // Some keys stored, others not: each absent one reads as its offline default.
    Prefs::SetString("AppOpenAdKey", "True");
    Prefs::SetInt("interstitialAdDelay", 12);
    ASSERT_TRUE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_TRUE(RemoteConfig::enableAppOpen);
    EXPECT_EQ(RemoteConfig::interstitialAdDelay, 12);
    EXPECT_EQ(RemoteConfig::rateUsInterval, 5);

    // A stored empty text is still a bad switch: the load stops there.
    Prefs::SetString("AppOpenAdKey", "");
    EXPECT_FALSE(RemoteConfigLoader::LoadLocalConfigs());
    EXPECT_TRUE(log.Contains("\"AppOpenAdKey\""));
}

TEST_F(LoaderTest, TheWatchdogSummaryHasTheFirstEightRows) {
    std::string s = RemoteConfigLoader::Summary(8);
    EXPECT_EQ(s, std::string(kOfflineSummary).substr(0, s.size()));
    // The prefix check alone would also pass for a shorter summary; looking at the text after the
    // last line break pins the end to the eighth row.
    EXPECT_EQ(s.substr(s.rfind('\n') + 1), "RateInterval:                       5");
}

} // namespace
