/*
 * Runs a background thread that repeatedly posts the stored events as one JSON body and removes
 * those the answer acknowledges. Loop decides when the next round starts, and UploadBatch does one
 * request and judges its answer. m_mutex guards the stop and poke flags and the statistics, but is
 * not held during the request or while the event log is read or trimmed. An unacknowledged event
 * stays in the log and is sent again in a later round.
 */
#include "monetization/analytics/analytics_uploader.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "monetization/analytics/analytics_event_log.h"

namespace monetization {

namespace {

// libcurl may deliver the body in several pieces, so each is appended. Returning any other number
// than the bytes received would make libcurl abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// libcurl's process-wide set-up, done once before the first handle.
void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

} // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsEventLog& log, std::string url, Settings settings)
    : m_log(log), m_url(std::move(url)), m_settings(settings) {
    InitCurlOnce();
    m_thread = std::thread([this] { Loop(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        // Setting the flag under the mutex keeps it from falling between the waiter's check and
        // its sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // Waits for a request already under way, which timeoutMs bounds (5 seconds by default).
    m_thread.join();
}

void AnalyticsUploader::Poke() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_poked = true;
    }
    m_wake.notify_all();
}

AnalyticsUploader::Stats AnalyticsUploader::GetStats() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stats;
}

void AnalyticsUploader::Loop() {
    double wait = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate is tested before sleeping, so a Poke that arrived during the last
            // request ends this wait at once.
            if (wait > 0) m_wake.wait_for(lock, std::chrono::duration<double>(wait), [&] { return m_stop || m_poked; });
            m_poked = false;
            if (m_stop) return;
        }
        bool sent = false;
        // Called without the lock: UploadBatch locks m_mutex itself, and Poke and GetStats need
        // not wait for the network.
        const bool ok = UploadBatch(sent);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (ok) {
            m_stats.consecutiveFailures = 0;
            m_stats.nextRetrySeconds = 0;
            // A full round goes on at once; an empty log is looked at again later.
            wait = sent ? 0 : m_settings.idlePollSeconds;
        } else {
            ++m_stats.failures;
            ++m_stats.consecutiveFailures;
            // With the defaults the waits are 1, 2, 4, 8, 16 and 32 seconds; the seventh failure
            // gives 64, cut to 60. Capping the exponent at 20 keeps the shift within the width of
            // unsigned however long the failures go on.
            const double backoff =
                m_settings.firstRetrySeconds * double(1u << std::min(m_stats.consecutiveFailures - 1, 20));
            wait = m_stats.nextRetrySeconds = std::min(backoff, m_settings.maxRetrySeconds);
        }
    }
}

// A partial acknowledgement counts as success. If 300 of 500 events are acknowledged, those 300
// are removed and Loop starts the next round without waiting, with the other 200 still in the log.
bool AnalyticsUploader::UploadBatch(bool& sentSomething) {
    const std::vector<AnalyticsRecord> batch = m_log.Read(0, m_settings.batchSize);
    if (batch.empty()) return true;
    sentSomething = true;
    nlohmann::ordered_json body;
    body["events"] = nlohmann::ordered_json::array();
    for (const AnalyticsRecord& r : batch) body["events"].push_back(r.ToJson());
    const std::string text = body.dump();

    std::string answer;
    long status = 0;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so text must live until the transfer is done.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(text.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_settings.timeoutMs);
    // Keeps libcurl from using signals for time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_stats.requests;
    }

    std::string error;
    std::vector<int64_t> acked;
    if (rc != CURLE_OK) {
        error = curl_easy_strerror(rc);
    } else if (status < 200 || status >= 300) {
        error = "HTTP " + std::to_string(status);
    } else {
        // With exceptions off, malformed JSON gives a discarded value; a throw here would leave
        // the thread function and end the process.
        const nlohmann::json reply = nlohmann::json::parse(answer, nullptr, false);
        if (reply.is_discarded() || !reply.is_object() || !reply.contains("ack") || !reply["ack"].is_array()) {
            error = "the collector's answer has no \"ack\" list";
        } else {
            // Only seqs of this batch count: the collector can't delete what it was not sent.
            std::unordered_set<int64_t> inBatch;
            for (const AnalyticsRecord& r : batch) inBatch.insert(r.seq);
            for (const auto& v : reply["ack"])
                if (v.is_number_integer() && inBatch.count(v.get<int64_t>())) acked.push_back(v.get<int64_t>());
            if (acked.empty()) error = "the collector acknowledged none of " + std::to_string(batch.size()) + " events";
        }
    }
    // A seq repeated in the answer is also repeated in acked, so the statistics use the count
    // Remove returns.
    const size_t removed = acked.empty() ? 0 : m_log.Remove(acked);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stats.uploaded += int64_t(removed);
    // Only a changed error text is logged, so a collector that stays unreachable does not write a
    // warning on every retry.
    if (!error.empty()) {
        // The query of the address may carry a key: it stays out of the log.
        if (m_stats.lastError != error)
            nudge::Log::Warning("analytics upload to " + m_url.substr(0, m_url.find_first_of("?#")) +
                                " failed: " + error);
        m_stats.lastError = error;
        return false;
    }
    // Clearing the text lets the same error be logged again if it returns after a success.
    m_stats.lastError.clear();
    return true;
}

} // namespace monetization
