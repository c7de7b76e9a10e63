/*
 * Routes each event through one process-wide Hub: Send builds a record, appends it to the current
 * log and then calls the observers. The uploader holds a reference to that log, so whatever
 * replaces or closes the log must destroy the uploader first.
 */
#include "monetization/analytics/analytics_services.h"

#include <algorithm>
#include <vector>

namespace monetization {

namespace {
struct Hub {
    std::unique_ptr<AnalyticsEventLog> log;
    // Declared after log so that it is also destroyed before it when the static Hub goes away.
    std::unique_ptr<AnalyticsUploader> uploader;
    std::vector<std::pair<int, AnalyticsServices::Observer>> observers;
    int nextObserver = 0;
};
Hub& TheHub() {
    static Hub hub;
    return hub;
}
} // namespace

void AnalyticsServices::Send(const char* serviceName, const char* kind, std::string name,
                             nlohmann::ordered_json params) {
    AnalyticsRecord r;
    r.service = serviceName;
    r.kind = kind;
    r.name = std::move(name);
    r.params = std::move(params);
    Hub& hub = TheHub();
    if (hub.observers.empty()) {
        Log().Append(std::move(r));
        return;
    }
    // r is not moved here because the observers still need it; they see it with the seq that
    // Append returned.
    r.seq = Log().Append(r);
    const auto observers = hub.observers; // an observer may add or remove observers
    for (const auto& [id, o] : observers) o(r);
}

void AnalyticsServices::UseLog(std::unique_ptr<AnalyticsEventLog> log) {
    Hub& hub = TheHub();
    hub.uploader.reset(); // it reads the old log
    hub.log = std::move(log);
}

AnalyticsEventLog& AnalyticsServices::Log() {
    Hub& hub = TheHub();
    if (!hub.log) hub.log = AnalyticsEventLog::OpenInMemory();
    return *hub.log;
}

void AnalyticsServices::StartUploads(const std::string& url, AnalyticsUploader::Settings settings) {
    Hub& hub = TheHub();
    // Joins the old upload thread before the new one starts, so two uploaders never work on the
    // same log.
    hub.uploader.reset();
    hub.uploader = std::make_unique<AnalyticsUploader>(Log(), url, settings);
}

AnalyticsUploader* AnalyticsServices::Uploader() { return TheHub().uploader.get(); }

void AnalyticsServices::Flush() {
    if (TheHub().log) TheHub().log->Flush();
}

void AnalyticsServices::Shutdown() {
    Hub& hub = TheHub();
    Flush();
    // What the collector has not acknowledged stays in the log for the next launch.
    hub.uploader.reset();
    // A later Send would open an in-memory log through Log().
    hub.log.reset();
}

int AnalyticsServices::AddObserver(Observer observer) {
    Hub& hub = TheHub();
    // Ids start at 1 and are not reused after a removal.
    hub.observers.emplace_back(++hub.nextObserver, std::move(observer));
    return hub.nextObserver;
}

void AnalyticsServices::RemoveObserver(int id) {
    auto& o = TheHub().observers;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const auto& e) { return e.first == id; }), o.end());
}

} // namespace monetization
