// The uploader in a page: the same rounds, back-off and acknowledgement rule as on the desktop,
// driven by browser timers and the browser's fetch instead of a thread.

#include "monetization/analytics/analytics_uploader.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "monetization/analytics/analytics_event_log.h"

namespace monetization {

namespace {

// Per uploader: the timer that is set, and whether a request is out. An uploader that is gone
// has no entry, so a late timer or answer finds nothing to do.
struct Round {
    unsigned timer = 0; // generation of the live timer
    bool requestOut = false;
};
std::map<AnalyticsUploader*, Round>& Rounds() {
    static std::map<AnalyticsUploader*, Round> m;
    return m;
}

struct TimerArg {
    AnalyticsUploader* uploader;
    unsigned generation;
};

} // namespace

// Timer and answer entry points live in the class's file so they may call its private members.
struct AnalyticsUploaderWeb {
    static void Schedule(AnalyticsUploader* u, double seconds) {
        auto it = Rounds().find(u);
        if (it == Rounds().end()) return;
        auto* arg = new TimerArg{u, ++it->second.timer};
        emscripten_async_call(
            [](void* p) {
                TimerArg a = *static_cast<TimerArg*>(p);
                delete static_cast<TimerArg*>(p);
                auto found = Rounds().find(a.uploader);
                if (found == Rounds().end() || found->second.timer != a.generation || found->second.requestOut) return;
                Start(a.uploader);
            },
            arg, int(seconds * 1000.0));
    }

    static void Start(AnalyticsUploader* u) {
        bool sent = false;
        if (!u->UploadBatch(sent)) return; // the answer schedules the next round
        if (!sent) Schedule(u, u->m_settings.idlePollSeconds);
    }

    static void Answered(AnalyticsUploader* u, bool ok, bool sent) {
        auto it = Rounds().find(u);
        if (it == Rounds().end()) return;
        it->second.requestOut = false;
        double wait = 0;
        {
            std::lock_guard<std::mutex> lock(u->m_mutex);
            if (ok) {
                u->m_stats.consecutiveFailures = 0;
                u->m_stats.nextRetrySeconds = 0;
                wait = sent ? 0 : u->m_settings.idlePollSeconds;
            } else {
                ++u->m_stats.failures;
                ++u->m_stats.consecutiveFailures;
                const double backoff =
                    u->m_settings.firstRetrySeconds * double(1u << std::min(u->m_stats.consecutiveFailures - 1, 20));
                wait = u->m_stats.nextRetrySeconds = std::min(backoff, u->m_settings.maxRetrySeconds);
            }
        }
        Schedule(u, wait);
    }
};

AnalyticsUploader::AnalyticsUploader(AnalyticsEventLog& log, std::string url, Settings settings)
    : m_log(log), m_url(std::move(url)), m_settings(settings) {
    Rounds()[this] = Round{};
    AnalyticsUploaderWeb::Schedule(this, 0);
}

AnalyticsUploader::~AnalyticsUploader() {
    m_stop = true;
    Rounds().erase(this);
}

void AnalyticsUploader::Poke() {
    m_poked = true;
    auto it = Rounds().find(this);
    if (it != Rounds().end() && !it->second.requestOut) AnalyticsUploaderWeb::Schedule(this, 0);
}

AnalyticsUploader::Stats AnalyticsUploader::GetStats() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stats;
}

void AnalyticsUploader::Loop() {}

// Starts one request; returns false when one went out (its answer continues the rounds), true
// with sentSomething false when the log was empty.
bool AnalyticsUploader::UploadBatch(bool& sentSomething) {
    std::vector<AnalyticsRecord> batch = m_log.Read(0, m_settings.batchSize);
    if (batch.empty()) return true;
    sentSomething = true;
    nlohmann::ordered_json body;
    body["events"] = nlohmann::ordered_json::array();
    for (const AnalyticsRecord& r : batch) body["events"].push_back(r.ToJson());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_stats.requests;
    }
    std::unordered_set<int64_t> inBatch;
    for (const AnalyticsRecord& r : batch) inBatch.insert(r.seq);
    const size_t count = batch.size();
    Rounds()[this].requestOut = true;
    AnalyticsUploader* self = this;
    nudge::WebRequest::Post(
        m_url, body.dump(), "application/json", m_settings.timeoutMs,
        [self, inBatch = std::move(inBatch), count](const nudge::WebResult& web) {
            if (Rounds().find(self) == Rounds().end()) return;
            std::string error;
            std::vector<int64_t> acked;
            if (web.status == 0 && !web.Ok()) {
                error = web.error;
            } else if (web.status < 200 || web.status >= 300) {
                error = "HTTP " + std::to_string(web.status);
            } else {
                const nlohmann::json reply = nlohmann::json::parse(web.body, nullptr, false);
                if (reply.is_discarded() || !reply.is_object() || !reply.contains("ack") || !reply["ack"].is_array()) {
                    error = "the collector's answer has no \"ack\" list";
                } else {
                    // Only seqs of this batch count: the collector can't delete what it was not sent.
                    for (const auto& v : reply["ack"])
                        if (v.is_number_integer() && inBatch.count(v.get<int64_t>())) acked.push_back(v.get<int64_t>());
                    if (acked.empty())
                        error = "the collector acknowledged none of " + std::to_string(count) + " events";
                }
            }
            const size_t removed = acked.empty() ? 0 : self->m_log.Remove(acked);
            {
                std::lock_guard<std::mutex> lock(self->m_mutex);
                self->m_stats.uploaded += int64_t(removed);
                if (!error.empty()) {
                    // The query of the address may carry a key: it stays out of the log.
                    if (self->m_stats.lastError != error)
                        nudge::Log::Warning("analytics upload to " +
                                            self->m_url.substr(0, self->m_url.find_first_of("?#")) +
                                            " failed: " + error);
                    self->m_stats.lastError = error;
                } else {
                    self->m_stats.lastError.clear();
                }
            }
            AnalyticsUploaderWeb::Answered(self, error.empty(), true);
        });
    return false;
}

} // namespace monetization
