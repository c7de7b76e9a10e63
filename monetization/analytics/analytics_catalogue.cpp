/*
 * Builds the event catalogue by calling the analytics facade for real and noting what comes out.
 * Samples lists labelled calls, Collect runs them one after another while an observer on
 * AnalyticsServices and a watcher on the Firebase hook write into the entry of the running call,
 * and Markdown turns the entries into table rows. Collect swaps the global preference store and
 * the test group for fixed ones and puts both back at the end, so it must not overlap with other
 * users of these globals.
 */
#include "monetization/analytics/analytics_catalogue.h"

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/analytics/analytics_services.h"
#include "monetization/analytics/firebase_analytics_manager.h"
#include "monetization/analytics/revenue_events_manager.h"
#include "monetization/config/remote_config.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

namespace {

struct Sample {
    const char* operation;
    std::function<void()> call;
};

// The list is also the order of the calls and of the table rows. The samples share one preference
// store, so what one writes there is seen by those after it. A new facade operation shows up in
// the catalogue only once it is added here.
std::vector<Sample> Samples() {
    using AM = AnalyticsManager;
    const AdNetwork max = AdNetwork::MaxAdNetwork;
    const AdNetwork admob = AdNetwork::AdmobAdNetwork;
    return {
        {"LogFirstLaunchEvent() (first launch)", [] { AM::LogFirstLaunchEvent(); }},
        {"LogSessionStartEvent()", [] { AM::LogSessionStartEvent(); }},
        {"SetUserPropertiesEvent(7) (installed 2026, day 45, group \"local_default\")",
         [] {
             // SetUserPropertiesEvent takes only the level as argument and reads the install date
             // from GlobalPrefs, so the date named in the label has to be stored first.
             vandrel::tools::GlobalPrefs::SetInstallYear(2026);
             vandrel::tools::GlobalPrefs::SetInstallDay(45);
             AM::SetUserPropertiesEvent(7);
         }},
        {"LogSessionEndEvent()", [] { AM::LogSessionEndEvent(); }},
        {"LogLevelStartEvent(7)", [] { AM::LogLevelStartEvent(7); }},
        {"LogLevelGameplay(7)", [] { AM::LogLevelGameplay(7); }},
        {"LogLevelCompletedEvent(7)", [] { AM::LogLevelCompletedEvent(7); }},
        {"LogLevelSkipEvent(7)", [] { AM::LogLevelSkipEvent(7); }},
        {"LogLevelHint(7)", [] { AM::LogLevelHint(7); }},
        {"LogLevelRestartEvent(7)", [] { AM::LogLevelRestartEvent(7); }},
        {"LogInterstitialTriedEvent(MaxAdNetwork)", [=] { AM::LogInterstitialTriedEvent(max); }},
        {"LogInterstitialSuccessEvent(MaxAdNetwork)", [=] { AM::LogInterstitialSuccessEvent(max); }},
        {"LogInterstitialFailedEvent(MaxAdNetwork)", [=] { AM::LogInterstitialFailedEvent(max); }},
        {"LogInterstitialShownEvent(\"pause\", MaxAdNetwork)", [=] { AM::LogInterstitialShownEvent("pause", max); }},
        {"LogInterVideoDisplayFailedEvent(MaxAdNetwork)", [=] { AM::LogInterVideoDisplayFailedEvent(max); }},
        {"LogRewardedVideoTriedEvent(MaxAdNetwork)", [=] { AM::LogRewardedVideoTriedEvent(max); }},
        {"LogRewardedVideoSuccessEvent(MaxAdNetwork)", [=] { AM::LogRewardedVideoSuccessEvent(max); }},
        {"LogRewardedVideoFailedEvent(MaxAdNetwork)", [=] { AM::LogRewardedVideoFailedEvent(max); }},
        {"LogRewardedVideoShownEvent(\"rv_level_hint\", MaxAdNetwork)",
         [=] { AM::LogRewardedVideoShownEvent("rv_level_hint", max); }},
        {"LogRewardedVideoDisplayFailedEvent(MaxAdNetwork)", [=] { AM::LogRewardedVideoDisplayFailedEvent(max); }},
        {"LogMrecTriedEvent(AdmobAdNetwork)", [=] { AM::LogMrecTriedEvent(admob); }},
        {"LogMrecLoadSuccessEvent(AdmobAdNetwork)", [=] { AM::LogMrecLoadSuccessEvent(admob); }},
        {"LogMrecLoadFailedEvent(AdmobAdNetwork)", [=] { AM::LogMrecLoadFailedEvent(admob); }},
        {"LogMRecShownEvent(\"mrec_home\", AdmobAdNetwork)", [=] { AM::LogMRecShownEvent("mrec_home", admob); }},
        {"LogMRecHideEvent(\"mrec_home\")", [] { AM::LogMRecHideEvent("mrec_home"); }},
        {"LogMrecFailedToDisplayEvent(AdmobAdNetwork)", [=] { AM::LogMrecFailedToDisplayEvent(admob); }},
        {"LogBannerTriedEvent(MaxAdNetwork)", [=] { AM::LogBannerTriedEvent(max); }},
        {"LogBannerLoadSuccessEvent(MaxAdNetwork)", [=] { AM::LogBannerLoadSuccessEvent(max); }},
        {"LogBannerLoadFailedEvent(MaxAdNetwork)", [=] { AM::LogBannerLoadFailedEvent(max); }},
        {"LogBannerShownEvent(MaxAdNetwork)", [=] { AM::LogBannerShownEvent(max); }},
        {"LogBannerHideEvent(MaxAdNetwork)", [=] { AM::LogBannerHideEvent(max); }},
        {"LogBannerFailedToDisplayEvent(MaxAdNetwork)", [=] { AM::LogBannerFailedToDisplayEvent(max); }},
        {"RevenueEventsManager::OnAdRevenuePaidEvent (0.0125 USD from \"Exchange\", unit \"u1\", \"INTER\")",
         [] {
             RevenueEventsManager::OnAdRevenuePaidEvent("u1", MaxAdInfo{0.0125, "Exchange", "u1", "INTER"});
         }},
        {"RevenueEventsManager::ReportRevenue_Admob (1250000 micro-units of EUR, rewarded, unit \"u2\")",
         [] {
             // 1250000 micro-units are 1.25 EUR.
             RevenueEventsManager::ReportRevenue_Admob({1250000, "EUR"}, AdImpressionData{"u2", AdFormat::Rewarded});
         }},
    };
}

// A bare pipe would end the table cell early, so "a|b" becomes "a\|b". Empty text becomes one
// blank.
std::string Cell(std::string text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out.empty() ? " " : out;
}

} // namespace

std::vector<AnalyticsCatalogue::Entry> AnalyticsCatalogue::Collect() {
    // Use hands back the store it replaces. It is kept here for the whole run and put back as the
    // last step.
    auto previousStore = nudge::Prefs::Use(nudge::PrefStore::OpenInMemory());
    const std::string group = RemoteConfig::ab_test_group;
    // Must match the group named in the SetUserPropertiesEvent label, whatever group is configured
    // at the moment.
    RemoteConfig::ab_test_group = "local_default";
    std::vector<Entry> entries;
    std::vector<std::string>* current = nullptr;
    // Both callbacks hold references to locals of this function, so they have to be unhooked
    // before it returns. Records that arrive while no sample is running find current null and are
    // dropped.
    const int observer = AnalyticsServices::AddObserver([&](const AnalyticsRecord& r) {
        if (current) current->push_back(r.ToLine());
    });
    FirebaseAnalyticsManager::SetHookWatcher([&](const std::string& v) {
        if (current) current->push_back("hook " + v);
    });
    for (const Sample& s : Samples()) {
        entries.push_back({s.operation, {}});
        // Points into the last entry. Growing the vector may move its entries, so the pointer is
        // taken after push_back and cleared before the next one. Only what arrives during the call
        // itself is collected.
        current = &entries.back().received;
        s.call();
        current = nullptr;
    }
    FirebaseAnalyticsManager::SetHookWatcher(nullptr);
    AnalyticsServices::RemoveObserver(observer);
    RemoteConfig::ab_test_group = group;
    nudge::Prefs::Use(std::move(previousStore));
    return entries;
}

// Writes one row for each thing received. The operation is named in its first row only, and an
// operation that reached no service and no hook gets no row at all.
std::string AnalyticsCatalogue::Markdown() {
    std::string md = "| Operation | Service | Kind | Name | Parameters |\n|---|---|---|---|---|\n";
    for (const Entry& e : Collect()) {
        bool first = true;
        for (const std::string& line : e.received) {
            // "Service kind name params" or "hook name": the name may hold blanks, the params never start one.
            std::string service, kind, name, params;
            if (line.rfind("hook ", 0) == 0) {
                service = "Firebase (hook, sends nothing)";
                name = line.substr(5);
            } else {
                // For "GameAnalytics design level_completed:level_7 {}" the blanks are at a = 13,
                // b = 20 and c = 44, which gives the service "GameAnalytics", the kind "design", a
                // name of 44 - 20 - 1 = 23 characters and the params "{}". The last blank is
                // searched from the end because the name may hold blanks itself.
                const size_t a = line.find(' '), b = line.find(' ', a + 1), c = line.rfind(" {");
                service = line.substr(0, a);
                kind = line.substr(a + 1, b - a - 1);
                name = line.substr(b + 1, c - b - 1);
                params = line.substr(c + 1);
                // An event without parameters shows a blank cell instead of empty braces.
                if (params == "{}") params.clear();
            }
            md += "| " + (first ? "`" + Cell(e.operation) + "`" : std::string(" ")) + " | " + Cell(service) + " | " +
                  Cell(kind) + " | `" + Cell(name) + "` | " + (params.empty() ? " " : "`" + Cell(params) + "`") +
                  " |\n";
            first = false;
        }
    }
    return md;
}

} // namespace monetization
