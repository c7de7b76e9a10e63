#pragma once
// The service layers behind the analytics wrappers: every event a service receives goes to the
// durable local event log (and from there, when a collector is configured, to the collector),
// and to the observers that tests and the runner's event file attach.

#include <functional>
#include <memory>
#include <string>

#include "monetization/analytics/analytics_event_log.h"
#include "monetization/analytics/analytics_record.h"
#include "monetization/analytics/analytics_uploader.h"

namespace monetization {

/// Process-wide hub of the analytics services. Main thread only, except where noted.
class AnalyticsServices {
public:
    /// Hands one event of a service to the log and the observers.
    static void Send(const char* serviceName, const char* kind, std::string name,
                     nlohmann::ordered_json params = nlohmann::ordered_json::object());

    /// Makes log the current event log (nullptr: an in-memory log on next use).
    static void UseLog(std::unique_ptr<AnalyticsEventLog> log);
    /// The current event log; an in-memory one when none was given.
    static AnalyticsEventLog& Log();
    /// Starts uploading the log to the collector at url (replacing an earlier uploader).
    static void StartUploads(const std::string& url, AnalyticsUploader::Settings settings = {});
    /// The running uploader, or nullptr.
    static AnalyticsUploader* Uploader();
    /// Commits every logged event (clean quit, focus loss).
    static void Flush();
    /// Flushes, stops uploads and closes the log (process end).
    static void Shutdown();

    using Observer = std::function<void(const AnalyticsRecord&)>;
    /// Sees every event as it is logged; returns an id for RemoveObserver.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

} // namespace monetization
