#pragma once
// Sends the local event log to a collector over HTTP in batches, on its own thread. Only what
// the collector acknowledges is removed from the log; failures back off and try again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace monetization {

class AnalyticsEventLog;

/// Upload loop over one event log. Protocol: POST {"events":[record, ...]} as JSON to the URL;
/// the collector answers 2xx with {"ack":[seq, ...]}, the events it has stored. Anything else
/// (an HTTP error, a time-out, a refused connection, a body without "ack") is a failure.
class AnalyticsUploader {
public:
    struct Settings {
        size_t batchSize = 500;
        long timeoutMs = 5000;        ///< whole request
        double firstRetrySeconds = 1; ///< back-off after the first failure, doubled after each one
        double maxRetrySeconds = 60;
        double idlePollSeconds = 1; ///< how often an empty log is looked at again
    };
    struct Stats {
        int64_t uploaded = 0; ///< events acknowledged and removed
        int64_t requests = 0;
        int64_t failures = 0;
        int consecutiveFailures = 0;
        double nextRetrySeconds = 0; ///< current back-off (0 after a success)
        std::string lastError;
    };

    AnalyticsUploader(AnalyticsEventLog& log, std::string url, Settings settings);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Asks for an upload round now (ends a back-off wait early).
    void Poke();
    Stats GetStats() const;
    const std::string& Url() const { return m_url; }

private:
    friend struct AnalyticsUploaderWeb; // the page's timer-driven rounds (analytics_uploader_web.cpp)
    void Loop();
    /// One request: true on success; what was acknowledged is removed from the log.
    bool UploadBatch(bool& sentSomething);

    AnalyticsEventLog& m_log;
    const std::string m_url;
    const Settings m_settings;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_poked = false;
    Stats m_stats;
    std::thread m_thread;
};

} // namespace monetization
