// Revenue reporting for both ad SDKs and the retention facts of UserInfo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/revenue_events_manager.h"
#include "monetization/analytics/user_info.h"
#include "monetization/analytics/user_info_manager.h"

using namespace monetization;

namespace {
// Checks what reaches the analytics services when ads pay out, and how launch dates, flags and
// counters survive in the preference store. Every test starts on a fresh in-memory store with an
// observer that appends each analytics record to a vector in order of arrival, so the tests raise
// a revenue event and then compare that vector. The retention test looks at the store instead and
// moves a test clock to simulate later launches. Store, clock and observer are shared by the whole
// process, so TearDown has to put all three back.
class Revenue : public ::testing::Test {
protected:
    void SetUp() override {
        nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
        m_observer = AnalyticsServices::AddObserver([this](const AnalyticsRecord& r) { seen.push_back(r); });
    }
    void TearDown() override {
        // The observer's lambda holds this fixture's address, so it has to go before the fixture
        // is destroyed; a record sent later would be pushed into a dead vector.
        AnalyticsServices::RemoveObserver(m_observer);
        UserInfo::SetClockForTests(std::nullopt);
        nudge::Prefs::Use(nullptr);
    }
    std::vector<AnalyticsRecord> seen;

private:
    int m_observer = 0;
};
} // namespace

TEST_F(Revenue, AdmobPaidEventInEurosIsDividedInSinglePrecisionAndAttributedInDollars) {
    AdImpressionData data;
    data.AdUnit = "ca-app-pub-test/rewarded";
    data.Format = AdFormat::Rewarded;
    RevenueEventsManager::ReportRevenue_Admob({1234567, "EUR"}, data);
    ASSERT_EQ(seen.size(), 2u);
    // 1234567 and 1000000 are both below 2^24 and exact as floats, so only the quotient is
    // rounded; widening it to double keeps that rounding error, which the records must show too.
    const double expected = double(1234567.0f / 1000000.0f);
    EXPECT_NE(expected, 1.234567); // the single-precision result differs from the double one
    EXPECT_EQ(seen[0].service, "Firebase");
    EXPECT_EQ(seen[0].name, "ad_impression");
    // Comparing the dumped text of an ordered_json checks the order of the keys as well as their
    // values.
    EXPECT_EQ(seen[0].params.dump(), nlohmann::ordered_json({{"ad_platform", "Admob"},
                                                             {"ad_source", "Simple Admob"},
                                                             {"ad_unit_name", "ca-app-pub-test/rewarded"},
                                                             {"ad_format", "Admob_Rewarded"},
                                                             {"value", expected},
                                                             {"currency", "EUR"}})
                                         .dump());
    // Both records carry the same number; only the currency label differs, EUR in the first and
    // USD here.
    EXPECT_EQ(seen[1].ToLine(), "Adjust ad_revenue admob_sdk " +
                                    nlohmann::ordered_json({{"revenue", expected}, {"currency", "USD"}}).dump());
}

TEST_F(Revenue, AdmobMissingAdUnitBecomesEmptyText) {
    RevenueEventsManager::ReportRevenue_Admob({500000, "USD"}, AdImpressionData{std::nullopt, AdFormat::AppOpen});
    ASSERT_FALSE(seen.empty());
    // An absent key would read as JSON null, which is not equal to empty text, so this also proves
    // that the parameter is sent.
    EXPECT_EQ(seen[0].params["ad_unit_name"], "");
    EXPECT_EQ(seen[0].params["ad_format"], "Admob_AppOpen");
}

TEST_F(Revenue, MediationRevenueCallbacksReachBothServicesForEveryFormat) {
    AnalyticsManager::StartServices();
    using F = MaxRevenueCallbacks::Format;
    for (F f : {F::Interstitial, F::Rewarded, F::Banner, F::MRec}) {
        // Each format is judged on its own records, and whatever starting the services sent is
        // dropped.
        seen.clear();
        // INTER is passed for all four formats, so one expected text fits each round: the reported
        // ad_format comes from the ad info, not from the callback's format.
        MaxRevenueCallbacks::RaisePaid(f, "unit-1", MaxAdInfo{0.0125, "AppLovin Exchange", "unit-1", "INTER"});
        std::vector<std::string> lines;
        for (const auto& r : seen)
            if (r.service != "GameAnalytics") lines.push_back(r.ToLine());
        EXPECT_EQ(
            lines,
            (std::vector<std::string>{
                R"(Firebase event ad_impression {"ad_platform":"AppLovin","ad_source":"AppLovin Exchange","ad_unit_name":"unit-1","ad_format":"INTER","value":0.0125,"currency":"USD"})",
                R"(Adjust ad_revenue applovin_max_sdk {"revenue":0.0125,"currency":"USD","network":"AppLovin Exchange","unit":"unit-1"})"}));
    }
}

TEST_F(Revenue, UserInfoRetentionFacts) {
    using namespace std::chrono;
    const auto t0 = system_clock::time_point(seconds(1767225600)); // 2026-01-01
    UserInfo::SetClockForTests(t0);
    UserInfo::SetGameLaunched(true);
    const std::string first = nudge::Prefs::GetString(UserInfo::FirstLaunchDatePrefKey);
    // 3 days and 23 hours later: only whole days count, so the result is 3 and not 4.
    UserInfo::SetClockForTests(t0 + hours(24 * 3 + 23));
    UserInfo::SetGameLaunched(true); // a second launch keeps the first moment
    EXPECT_EQ(nudge::Prefs::GetString(UserInfo::FirstLaunchDatePrefKey), first);
    EXPECT_EQ(UserInfo::DaysSinceFirstLaunch(), 3);
    // The stored text is the local-kind 64-bit encoding: ticks since 0001-01-01 with the top bit.
    EXPECT_EQ(first, std::to_string(int64_t(uint64_t(621355968000000000LL + 17672256000000000LL) | (1ULL << 63))));
    EXPECT_EQ(UserInfo::LoadTime(UserInfo::FirstLaunchDatePrefKey, {}), t0);

    nudge::Prefs::SetString(UserInfo::FirstLaunchDatePrefKey, "yesterday");
    // The clock still stands almost four days after t0, so 0 can only come from the unreadable
    // text and not from the earlier date.
    EXPECT_EQ(UserInfo::DaysSinceFirstLaunch(), 0);
    nudge::Prefs::SetString(UserInfo::FirstLaunchDatePrefKey,
                            "3155378976000000000"); // one tick past the last valid moment
    EXPECT_EQ(UserInfo::LoadTime(UserInfo::FirstLaunchDatePrefKey, t0), t0);

    struct Case {
        int stored;
        bool expected;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        nudge::Prefs::SetInt(UserInfo::Day3EventLoggedPrefsKey, c.stored);
        EXPECT_EQ(UserInfo::Day3EventLogged(), c.expected) << "stored " << c.stored;
        // The fallback is true, so the false results for 0, 2 and -1 show that a stored number is
        // decoded and not replaced by the fallback.
        EXPECT_EQ(UserInfo::LoadBool(UserInfo::Day3EventLoggedPrefsKey, true), c.expected);
    }
    UserInfo::SetDay7EventLogged(true);
    EXPECT_EQ(nudge::Prefs::GetInt(UserInfo::Day7EventLoggedPrefsKey), 1);

    UserInfoManager::OnRewardedVideoShown("rv_level_hint", true);
    UserInfoManager::OnRewardedVideoShown("rv_level_hint", false);
    UserInfoManager::OnRewardedVideoShown("", true);
    EXPECT_EQ(UserInfo::WatchedRewardedCount(), 2);
}
