/*
 * Ties the analytics log to the lifetime of one object: the constructor checks the collector
 * address, picks a log in a file or in memory, starts uploads if asked and hooks up two listeners.
 * The destructor undoes this in order.
 */
#include "apps/nudge/analytics_run.h"

#include <cstdio>

#include "apps/nudge/event_log_writer.h"
#include "engine/log/log.h"
#include "engine/platform/app_focus.h"
#include "engine/prefs/pref_store.h"
#include "monetization/analytics/analytics_services.h"

namespace nudge_app {

using monetization::AnalyticsEventLog;
using monetization::AnalyticsServices;

AnalyticsRun::AnalyticsRun(const RunOptions& o, EventLogWriter& events) {
    const std::string& url = o.collectorUrl;
    // rfind with position 0 tests for a prefix. This comes before any set-up, so after a refusal
    // the destructor has nothing to undo.
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "--collector-url must be an http:// or https:// address, got \"%s\"\n", url.c_str());
        m_ok = false;
        return;
    }
    std::string path = o.analyticsLog;
    // An explicit log path wins. Otherwise a fresh run without a preference file leaves path empty
    // and logs in memory, so it adds nothing beside the player's own store.
    if (path.empty() && !(o.fresh && o.prefsPath.empty()))
        path = AnalyticsEventLog::PathBesidePrefs(o.prefsPath.empty() ? nudge::PrefStore::DefaultPath() : o.prefsPath);
    if (!path.empty()) {
        std::string error;
        auto log = AnalyticsEventLog::Open(path, error);
        // Analytics never stop the game: an unusable file is reported and the run logs in memory.
        if (!log) nudge::Log::Error(error + " (this run keeps its analytics events in memory)");
        AnalyticsServices::UseLog(std::move(log));
    } else {
        AnalyticsServices::UseLog(AnalyticsEventLog::OpenInMemory());
    }
    if (!url.empty()) AnalyticsServices::StartUploads(url);
    // The callback holds events by reference, so the writer must outlive this object.
    m_observer = AnalyticsServices::AddObserver([&events](const monetization::AnalyticsRecord& r) {
        events.WriteRecord("Analytics",
                           {{"service", r.service}, {"type", r.kind}, {"name", r.name}, {"params", r.params}},
                           "analytics");
    });
    // What was logged reaches the disk when the player leaves the game for another app.
    m_focus = nudge::AppFocus::Subscribe([](bool inForeground) {
        if (!inForeground) AnalyticsServices::Flush();
    });
}

AnalyticsRun::~AnalyticsRun() {
    if (!m_ok) return;
    // Both listeners go before Shutdown, so nothing reported while closing reaches them.
    nudge::AppFocus::Unsubscribe(m_focus);
    AnalyticsServices::RemoveObserver(m_observer);
    AnalyticsServices::Shutdown();
}

} // namespace nudge_app
