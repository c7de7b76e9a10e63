// Uploads to a collector on the loopback interface: only what the collector acknowledges is
// removed; errors, time-outs and refusals back off and try again; nothing is lost meanwhile.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "monetization/analytics/analytics_event_log.h"
#include "monetization/analytics/analytics_uploader.h"

using namespace monetization;

namespace {

// A collector whose answer a test chooses per request.
class Collector {
public:
    using Answer = std::function<void(const nlohmann::json& events, httplib::Response& res, int request)>;
    // The route is registered before the server listens, and the constructor returns only once it
    // is running, so a test can use Url straight away.
    explicit Collector(Answer answer) : m_answer(std::move(answer)) {
        m_server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            // Requests are numbered from 1, and the number is passed to the answer so that a test
            // can fail the first few and accept the rest.
            const int n = ++m_requests;
            {
                // The lock covers only the insertion and is released before the answer runs, so a
                // slow answer does not hold it.
                std::lock_guard<std::mutex> lock(m_mutex);
                for (const auto& e : body["events"]) m_received.insert(e["seq"].get<int64_t>());
            }
            m_answer(body["events"], res, n);
        });
        // Binding comes before the thread starts, so the port chosen by the system is already
        // known when Url is built.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return so that the join can finish. Destroying a thread
    // that is still joinable would end the process.
    ~Collector() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/collect"; }
    int Requests() const { return m_requests; }

    // Acknowledges a batch in full by returning each seq it contained, for example {"ack":[1,2]}
    // for events 1 and 2.
    static void AckAll(const nlohmann::json& events, httplib::Response& res) {
        nlohmann::json ack = nlohmann::json::array();
        for (const auto& e : events) ack.push_back(e["seq"]);
        res.set_content(nlohmann::json{{"ack", ack}}.dump(), "application/json");
    }

private:
    httplib::Server m_server;
    Answer m_answer;
    // Atomic because server threads count up while the test thread reads it through Requests.
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::set<int64_t> m_received;
    int m_port = 0;
    std::thread m_thread;
};

// Short delays keep the failure tests fast. The retry delay goes 0.01, 0.02, 0.04 and then stays
// at the 0.08 limit.
AnalyticsUploader::Settings Quick() {
    AnalyticsUploader::Settings s;
    s.batchSize = 10;
    s.timeoutMs = 300;
    s.firstRetrySeconds = 0.01;
    s.maxRetrySeconds = 0.08;
    s.idlePollSeconds = 0.01;
    return s;
}

void Fill(AnalyticsEventLog& log, int n) {
    for (int i = 0; i < n; ++i) {
        AnalyticsRecord r;
        r.service = "ByteBrew";
        r.kind = "custom";
        r.name = "e" + std::to_string(i);
        log.Append(r);
    }
    // Commits all n events before an uploader exists, so batch sizes are predictable: 25 events
    // give 10, 10 and 5.
    log.Flush();
}

// Polls (bounded) until the condition holds.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last check after the final sleep, in case the condition came true during it.
    return done();
}

} // namespace

TEST(AnalyticsUploaderTest, AcknowledgedBatchesLeaveTheLog) {
    Collector collector([](const nlohmann::json& ev, httplib::Response& res, int) { Collector::AckAll(ev, res); });
    auto log = AnalyticsEventLog::OpenInMemory();
    Fill(*log, 25);
    // Declared after the collector and the log, so it is destroyed first, while both are still
    // there.
    AnalyticsUploader up(*log, collector.Url(), Quick());
    // The uploader counts a batch once the log has let it go: wait for both.
    EXPECT_TRUE(Eventually([&] { return log->Count() == 0 && up.GetStats().uploaded == 25; }));
    EXPECT_EQ(up.GetStats().uploaded, 25);
    EXPECT_EQ(collector.Requests(), 3); // batches of 10, 10 and 5
}

TEST(AnalyticsUploaderTest, PartialAcknowledgementRemovesOnlyWhatWasAcknowledged) {
    // Acknowledges only the first half of each batch, and one seq it was never sent.
    Collector collector([](const nlohmann::json& ev, httplib::Response& res, int) {
        // This seq belongs to no event in the log, so it must not add to the uploaded count, which
        // still has to end at 8.
        nlohmann::json ack = nlohmann::json::array({999999});
        // Rounds up so that a batch of one is acknowledged. Rounding down would give 0 for the
        // last event and the log would never empty.
        for (size_t i = 0; i < (ev.size() + 1) / 2; ++i) ack.push_back(ev[i]["seq"]);
        res.set_content(nlohmann::json{{"ack", ack}}.dump(), "application/json");
    });
    auto log = AnalyticsEventLog::OpenInMemory();
    Fill(*log, 8);
    AnalyticsUploader up(*log, collector.Url(), Quick());
    EXPECT_TRUE(Eventually([&] { return up.GetStats().requests >= 1; }));
    EXPECT_TRUE(Eventually([&] { return log->Count() == 0 && up.GetStats().uploaded == 8; }));
    EXPECT_EQ(up.GetStats().uploaded, 8);
    EXPECT_GE(collector.Requests(), 4); // 8 → 4 → 2 → 1 → 0
}

TEST(AnalyticsUploaderTest, FailuresBackOffDoublingAndLoseNothing) {
    struct Case {
        const char* name;
        Collector::Answer answer;
        const char* error;
    };
    const Case cases[] = {
        {"http 500", [](const nlohmann::json&, httplib::Response& res, int) { res.status = 500; }, "HTTP 500"},
        {"no ack list",
         [](const nlohmann::json&, httplib::Response& res, int) {
             // A successful status with valid JSON still counts as a failure when there is no list
             // of acknowledged events.
             res.set_content("{\"ok\":true}", "application/json");
         },
         "no \"ack\" list"},
        {"slow",
         [](const nlohmann::json&, httplib::Response& res, int) {
             // Twice the 300 ms timeout set in Quick, so the client gives up before the answer
             // comes.
             std::this_thread::sleep_for(std::chrono::milliseconds(600));
             res.status = 200;
         },
         "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector collector(c.answer);
        auto log = AnalyticsEventLog::OpenInMemory();
        Fill(*log, 5);
        AnalyticsUploader up(*log, collector.Url(), Quick());
        EXPECT_TRUE(Eventually([&] { return up.GetStats().consecutiveFailures >= 3; }));
        // One copy, so the failure count and the delay compared below belong to the same moment
        // even if another retry happens meanwhile.
        const auto stats = up.GetStats();
        EXPECT_NE(stats.lastError.find(c.error), std::string::npos) << stats.lastError;
        // The delay doubles with each failure in a row: the third gives 0.01 * 4 = 0.04, and from
        // the fourth on it is held at 0.08.
        EXPECT_DOUBLE_EQ(stats.nextRetrySeconds, std::min(0.08, 0.01 * (1 << (stats.consecutiveFailures - 1))));
        EXPECT_EQ(log->Count(), 5u);
    }
}

TEST(AnalyticsUploaderTest, RefusedConnectionThenRecovery) {
    // A port that was just free: nothing listens there.
    int port;
    {
        httplib::Server probe;
        port = probe.bind_to_any_port("127.0.0.1");
    }
    auto log = AnalyticsEventLog::OpenInMemory();
    Fill(*log, 3);
    {
        // Lives in its own block, so it is gone before the log is counted and before a second
        // uploader works on the same log.
        AnalyticsUploader up(*log, "http://127.0.0.1:" + std::to_string(port) + "/collect", Quick());
        EXPECT_TRUE(Eventually([&] { return up.GetStats().failures >= 2; }));
        EXPECT_FALSE(up.GetStats().lastError.empty());
    }
    EXPECT_EQ(log->Count(), 3u);
    // The collector fails twice, then stores everything.
    Collector collector([](const nlohmann::json& ev, httplib::Response& res, int n) {
        if (n <= 2)
            res.status = 503;
        else
            Collector::AckAll(ev, res);
    });
    AnalyticsUploader up(*log, collector.Url(), Quick());
    // The log can be empty a moment before the statistics are updated, so the wait also covers the
    // retry delay going back to 0.
    EXPECT_TRUE(Eventually([&] { return log->Count() == 0 && up.GetStats().nextRetrySeconds == 0; }));
    // Counts only the two 503 answers; the refused connections belonged to the earlier uploader
    // and its own statistics.
    EXPECT_EQ(up.GetStats().failures, 2);
    EXPECT_EQ(up.GetStats().nextRetrySeconds, 0);
}
