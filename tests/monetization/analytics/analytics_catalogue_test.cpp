// The event catalogue: what each facade operation hands each service, by name and parameters,
// in the order the services receive them. The dashboards are keyed on these exact texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/firebase_analytics_manager.h"
#include "monetization/config/remote_config.h"
#include "tools/global_prefs/global_prefs.h"

using namespace monetization;

namespace {

// Records every service event as "Service kind name params" and every hook name as "hook name".
class Catalogue : public ::testing::Test {
protected:
    // Each test starts from an empty in-memory preference store and the initial remote
    // configuration. Without the fresh store, first-launch keys written by one test would silence
    // the events that another expects.
    void SetUp() override {
        nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
        RemoteConfig::ResetToInitialValues();
        // Service records and hook names go into the same vector, so a test checks the order
        // between the two channels as well as within each.
        m_observer = AnalyticsServices::AddObserver([this](const AnalyticsRecord& r) { seen.push_back(r.ToLine()); });
        FirebaseAnalyticsManager::SetHookWatcher([this](const std::string& v) { seen.push_back("hook " + v); });
    }
    // Both callbacks capture this fixture, so they must be detached before it is destroyed; a
    // later event would otherwise write to a dead object.
    void TearDown() override {
        AnalyticsServices::RemoveObserver(m_observer);
        FirebaseAnalyticsManager::SetHookWatcher(nullptr);
        nudge::Prefs::Use(nullptr);
    }
    // Everything sent since the last clear, oldest first. Tests that make several calls clear it
    // in between to look at one call alone.
    std::vector<std::string> seen;

private:
    // The handle returned by AddObserver, kept because RemoveObserver needs it in TearDown.
    int m_observer = 0;
};

// One line of the catalogue: an operation to run and the complete list of texts it must produce.
// An event added to an operation has to be added to its row at the right position, or the
// comparison fails.
struct Row {
    // Used only to label a failure, so a typing error here does not change what is tested.
    const char* operation;
    // Stored as a callable so that building the table sends nothing; the event goes out only when
    // the test runs the row with its observers attached.
    std::function<void()> call;
    std::vector<std::string> expected;
};

constexpr AdNetwork kMax = AdNetwork::MaxAdNetwork;
constexpr AdNetwork kAdmob = AdNetwork::AdmobAdNetwork;
using AM = AnalyticsManager;

// The table is built on the first call and reused after that. It holds no fixture state: the
// lambdas capture nothing and call static operations, so it can outlive any one test.
const std::vector<Row>& Rows() {
    // Within a row the GameAnalytics texts come first, then ByteBrew, then the hook if there is
    // one. GameAnalytics design events carry details in the name after a colon, while ByteBrew
    // keeps a fixed name and uses parameters: skipping level 7 gives "level_skip:level_7" for one
    // and "level_skip" with {"level":"7"} for the other. The two names can differ as well, as in
    // ads_inter_tried and ads_interstitial_tried, so neither can be worked out from the other.
    static const std::vector<Row> rows = {
        {"LogSessionStartEvent",
         [] { AM::LogSessionStartEvent(); },
         {"GameAnalytics design session_start {}", "ByteBrew custom session_start {}"}},
        {"LogSessionEndEvent",
         [] { AM::LogSessionEndEvent(); },
         {"GameAnalytics design session_end {}", "ByteBrew custom session_end {}"}},
        {"LogLevelStartEvent",
         [] { AM::LogLevelStartEvent(7); },
         {R"(GameAnalytics progression Levels:level_ {"status":"Start","names":["Levels","level_"],"score":7})",
          "GameAnalytics design level_started:level_7 {}",
          R"(ByteBrew progression Levels:level_7 {"status":"started","environment":"Levels","stage":"level_7"})",
          R"(ByteBrew custom level_started {"level":"7"})", "hook level_started_7"}},
        {"LogLevelGameplay",
         [] { AM::LogLevelGameplay(7); },
         {"GameAnalytics design level_gameplay:level_7 {}", R"(ByteBrew custom level_gameplay {"level":"7"})",
          "hook level_gameplay_7"}},
        {"LogLevelCompletedEvent",
         [] { AM::LogLevelCompletedEvent(7); },
         {"GameAnalytics design level_completed:level_7 {}",
          R"(GameAnalytics progression level_7 {"status":"Complete","names":["level_7"]})",
          R"(ByteBrew progression Levels:level_7 {"status":"completed","environment":"Levels","stage":"level_7"})",
          R"(ByteBrew custom level_completed {"level":"7"})", "hook level_completed_7"}},
        {"LogLevelSkipEvent",
         [] { AM::LogLevelSkipEvent(7); },
         {"GameAnalytics design level_skip:level_7 {}", R"(ByteBrew custom level_skip {"level":"7"})",
          "hook level_skip_7"}},
        {"LogLevelHint",
         [] { AM::LogLevelHint(12); },
         {"GameAnalytics design level_hint:level_12 {}", R"(ByteBrew custom level_hint {"level":"12"})",
          "hook level_hint_12"}},
        {"LogLevelRestartEvent",
         [] { AM::LogLevelRestartEvent(7); },
         {"GameAnalytics design level_restarted:level_7 {}", R"(ByteBrew custom level_restart {"level":"7"})",
          "hook level restart: 7"}},
        {"LogInterstitialTriedEvent",
         [] { AM::LogInterstitialTriedEvent(kMax); },
         {"GameAnalytics design ads_inter_tried:MaxAdNetwork {}", "ByteBrew custom ads_interstitial_tried {}"}},
        {"LogInterstitialSuccessEvent",
         [] { AM::LogInterstitialSuccessEvent(AdNetwork::AdmobOnly); },
         {"GameAnalytics design ads_inter_success:AdmobOnly {}", "ByteBrew custom ads_interstitial_success {}"}},
        {"LogInterstitialFailedEvent",
         [] { AM::LogInterstitialFailedEvent(AdNetwork::MaxAndAdmob); },
         {"GameAnalytics design ads_inter_failed:MaxAndAdmob {}", "ByteBrew custom ads_interstitial_failed {}"}},
        {"LogInterstitialShownEvent",
         [] { AM::LogInterstitialShownEvent("pause", kMax); },
         {"GameAnalytics design ads_interstitial_shown:pause:MaxAdNetwork {}",
          R"(GameAnalytics ad interstitial:show {"action":"show","type":"interstitial","sdk":"MAX","placement":"pause"})",
          R"(ByteBrew custom ads_interstitial_shown {"placement":"pause"})", "hook inter_watched:pause"}},
        {"LogInterVideoDisplayFailedEvent",
         [] { AM::LogInterVideoDisplayFailedEvent(kAdmob); },
         {"GameAnalytics design ads_inter_display_failed:AdmobAdNetwork {}",
          "ByteBrew custom ads_interstitial_display_failed {}"}},
        {"LogRewardedVideoTriedEvent",
         [] { AM::LogRewardedVideoTriedEvent(kMax); },
         {"GameAnalytics design ads_rewarded_tried:MaxAdNetwork {}", "ByteBrew custom ads_rewarded_tried {}"}},
        {"LogRewardedVideoSuccessEvent",
         [] { AM::LogRewardedVideoSuccessEvent(kMax); },
         {"GameAnalytics design ads_rewarded_success:MaxAdNetwork {}", "ByteBrew custom ads_rewarded_success {}"}},
        {"LogRewardedVideoFailedEvent",
         [] { AM::LogRewardedVideoFailedEvent(kMax); },
         {"GameAnalytics design ads_rewarded_failed:MaxAdNetwork {}", "ByteBrew custom ads_rewarded_failed {}"}},
        {"LogRewardedVideoShownEvent",
         [] { AM::LogRewardedVideoShownEvent("rv_level_hint", kAdmob); },
         {"GameAnalytics design ads_rewarded_shown:rv_level_hint:AdmobAdNetwork {}",
          R"(GameAnalytics ad rewarded_video:show {"action":"show","type":"rewarded_video","sdk":"MAX","placement":"rv_level_hint"})",
          R"(ByteBrew custom ads_rewarded_shown {"placement":"rv_level_hint"})",
          "hook rewarded_watched:rv_level_hint"}},
        {"LogRewardedVideoDisplayFailedEvent",
         [] { AM::LogRewardedVideoDisplayFailedEvent(kMax); },
         {"GameAnalytics design ads_rewarded_display_failed:MaxAdNetwork {}",
          "ByteBrew custom ads_rewarded_display_failed {}"}},
        {"LogMrecTriedEvent",
         [] { AM::LogMrecTriedEvent(kMax); },
         {"GameAnalytics design ads_mrec_tried:MaxAdNetwork {}",
          R"(ByteBrew custom ads_mrec_tried {"placement":"MaxAdNetwork"})"}},
        {"LogMrecLoadSuccessEvent",
         [] { AM::LogMrecLoadSuccessEvent(kAdmob); },
         {"GameAnalytics design ads_mrec_success:AdmobAdNetwork {}",
          R"(ByteBrew custom ads_mrec_success {"placement":"AdmobAdNetwork"})"}},
        {"LogMrecLoadFailedEvent",
         [] { AM::LogMrecLoadFailedEvent(kAdmob); },
         {"GameAnalytics design ads_mrec_failed:AdmobAdNetwork {}",
          R"(ByteBrew custom ads_mrec_failed {"placement":"AdmobAdNetwork"})"}},
        {"LogMRecShownEvent",
         [] { AM::LogMRecShownEvent("mrec_level_start", kAdmob); },
         {"GameAnalytics design ads_mrec_shown:mrec_level_start: AdmobAdNetwork {}",
          R"(ByteBrew custom ads_mrec_shown {"placement":"mrec_level_start"})"}},
        {"LogMRecHideEvent",
         [] { AM::LogMRecHideEvent("mrec_home"); },
         {"GameAnalytics design ui_mrec_hide:mrec_home {}",
          R"(ByteBrew custom ui_mrec_hide {"placement":"mrec_home"})"}},
        {"LogMrecFailedToDisplayEvent",
         [] { AM::LogMrecFailedToDisplayEvent(kMax); },
         {"GameAnalytics design ads_mrec_failed_to_display:MaxAdNetwork {}"}},
        {"LogBannerTriedEvent",
         [] { AM::LogBannerTriedEvent(kMax); },
         {"GameAnalytics design ads_banner_tried:MaxAdNetwork {}",
          R"(ByteBrew custom ads_banner_tried {"placement":"MaxAdNetwork"})"}},
        {"LogBannerLoadSuccessEvent",
         [] { AM::LogBannerLoadSuccessEvent(kMax); },
         {"GameAnalytics design ads_banner_success:MaxAdNetwork {}",
          R"(ByteBrew custom ads_banner_success {"placement":"MaxAdNetwork"})"}},
        {"LogBannerLoadFailedEvent",
         [] { AM::LogBannerLoadFailedEvent(kMax); },
         {"GameAnalytics design ads_banner_failed:MaxAdNetwork {}",
          R"(ByteBrew custom ads_banner_failed {"placement":"MaxAdNetwork"})"}},
        {"LogBannerShownEvent",
         [] { AM::LogBannerShownEvent(kAdmob); },
         {"GameAnalytics design ads_banner_shown:AdmobAdNetwork {}",
          R"(ByteBrew custom ads_banner_shown {"placement":"AdmobAdNetwork"})"}},
        {"LogBannerHideEvent",
         [] { AM::LogBannerHideEvent(kMax); },
         {"GameAnalytics design ui_banner_hide:MaxAdNetwork {}",
          R"(ByteBrew custom ui_banner_hide {"placement":"MaxAdNetwork"})"}},
        {"LogBannerFailedToDisplayEvent",
         [] { AM::LogBannerFailedToDisplayEvent(kMax); },
         {"GameAnalytics design ads_banner_failed_to_display:MaxAdNetwork {}"}},
    };
    return rows;
}

} // namespace

// Runs the whole table in one test. A mismatch does not stop the loop, so a single run reports
// every row that differs.
TEST_F(Catalogue, EveryOperationSendsItsNamesAndParameters) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.operation);
        // The observers keep appending between rows, so without this each row would also contain
        // the texts of those before it.
        seen.clear();
        row.call();
        // Compares the whole list, so a missing, extra or reordered event fails just as a changed
        // text does.
        EXPECT_EQ(seen, row.expected);
    }
}

TEST_F(Catalogue, EmptyPlacementsPassThroughUnchanged) {
    AM::LogInterstitialShownEvent("", kMax);
    // The empty placement keeps its place between the separators, which leaves two colons in a
    // row. Dropping it would move the network name into the placement's position.
    EXPECT_EQ(seen.front(), "GameAnalytics design ads_interstitial_shown::MaxAdNetwork {}");
    // The hook is the last thing sent, and its text ends straight after the colon.
    EXPECT_EQ(seen.back(), "hook inter_watched:");
}

TEST_F(Catalogue, FirstLaunchEventsGoOncePerServiceAndKey) {
    AM::LogFirstLaunchEvent();
    // ByteBrew comes first here, the reverse of the order in the table rows, and no hook follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"ByteBrew custom launch_first_time {}",
                                              "GameAnalytics design first_session {}"}));
    // Each service has its own key, and the sent mark is the text "true" rather than a number.
    // Renaming a key would make existing installs send their first-launch event again.
    EXPECT_EQ(nudge::Prefs::GetString("GaFirstSessionKey"), "true");
    EXPECT_EQ(nudge::Prefs::GetString("FirstSessionKeyByteBrew"), "true");

    seen.clear();
    AM::LogFirstLaunchEvent(); // a second launch
    EXPECT_TRUE(seen.empty());

    // Deleting one key resends only that service's event.
    nudge::Prefs::DeleteKey("GaFirstSessionKey");
    // Only the GameAnalytics key is absent at this point, so the ByteBrew mark must still hold
    // back its event. The call also writes the deleted key again.
    AM::LogFirstLaunchEvent();
    EXPECT_EQ(seen, std::vector<std::string>{"GameAnalytics design first_session {}"});
    seen.clear();
    // The GameAnalytics key is back after the call above, so this time ByteBrew is the only
    // service with something to send.
    nudge::Prefs::DeleteKey("FirstSessionKeyByteBrew");
    AM::LogFirstLaunchEvent();
    EXPECT_EQ(seen, std::vector<std::string>{"ByteBrew custom launch_first_time {}"});
}

TEST_F(Catalogue, UserPropertiesGoToTheSecondServiceOnlyInOrder) {
    vandrel::tools::GlobalPrefs::SetInstallYear(2026);
    vandrel::tools::GlobalPrefs::SetInstallDay(45);
    // A static field, so the value would carry over into other tests; the reset in SetUp returns
    // it to its initial value.
    RemoteConfig::ab_test_group = "group_b";
    AM::SetUserPropertiesEvent(8);
    // One custom event carries all four values as text, and then each value follows as an
    // attribute of its own. There the numbers stay JSON numbers: level 8 is "8" in the first
    // record and 8 in the last. GameAnalytics and the hooks receive nothing.
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            R"(ByteBrew custom user_props {"install_year":"2026","install_day":"45","config":"group_b","level":"8"})",
            R"(ByteBrew attribute install_year {"value":2026})", R"(ByteBrew attribute install_day {"value":45})",
            R"(ByteBrew attribute config {"value":"group_b"})", R"(ByteBrew attribute level {"value":8})"}));
}
