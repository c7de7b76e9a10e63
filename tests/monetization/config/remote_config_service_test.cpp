// The configuration service against a real server on 127.0.0.1: a fetch never blocks the
// caller, answers on the main thread, becomes current only on activation, survives a restart in
// the data folder, and each kind of failure is an error that keeps what was activated before.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "apps/nudge-tool/config_server.h"
#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/config/service_settings.h"

using monetization::ConfigSettings;
using monetization::FetchFailureReason;
using monetization::LastFetchStatus;
using monetization::RemoteConfigService;
using monetization::ServiceSettings;
using monetization::TaskResult;
using nudge::tool::ConfigServer;

namespace {

namespace fs = std::filesystem;

// Puts the shared configuration service in front of a local test server and an empty temporary
// data folder, then steers it through the server's body, status and delay. A test fetches, which
// only brings a document in, and then activates, which makes it current and keeps it in the
// folder. Both answers arrive through the main-thread queue, so the helpers drain that queue
// themselves. Resetting the service stands for a new launch: memory is dropped and the kept file
// is read again.
struct ServiceTest : ::testing::Test {
    ConfigServer server;
    std::string folder;
    RemoteConfigService& service = RemoteConfigService::DefaultInstance();

    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/nudge-config-XXXXXX";
        folder = mkdtemp(pattern);
        ServiceSettings::Reset();
        ServiceSettings::dataFolder = folder;
        ASSERT_GT(server.Start(0), 0);
        ServiceSettings::configUrl = server.Url();
        // The reset reads the kept file, so the data folder has to be set before it; the new
        // folder is empty and nothing starts out activated.
        service.Reset();
        ConfigSettings s;
        s.fetchTimeoutInMilliseconds = 2000;
        // With no minimum interval a test can fetch several times in a row without being
        // throttled.
        s.minimumFetchIntervalInMilliseconds = 0;
        service.SetConfigSettingsAsync(s, nullptr);
    }
    void TearDown() override {
        server.Stop();
        ServiceSettings::Reset();
        service.Reset();
        fs::remove_all(folder);
    }
    // Runs the main-thread queue as the engine's frames would, until the fetch has answered.
    TaskResult Fetch() {
        bool done = false;
        TaskResult result;
        auto start = std::chrono::steady_clock::now();
        service.FetchAsync([&](const TaskResult& r) {
            result = r;
            done = true;
        });
        EXPECT_FALSE(done) << "the answer comes in a later frame, never inside the call";
        // The limit is in real time, so a lost answer fails the test instead of hanging it.
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            // The callback runs inside this call on the test's own thread, so done and result need
            // no lock.
            nudge::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done);
        return result;
    }
    void Activate() {
        bool done = false;
        service.ActivateAsync([&](bool) { done = true; });
        // Unlike a fetch, an activation waits for no server, so a single drain has to deliver its
        // answer.
        nudge::MainThreadQueue::Drain();
        EXPECT_TRUE(done);
    }
};

TEST_F(ServiceTest, FetchedValuesBecomeCurrentOnActivateAndSurviveARestart) {
    service.SetDefaultsAsync({{"ad_delay", 30}, {"ab_test_group", "default"}}, nullptr);
    server.SetBody(R"({"ad_delay": 4294967341, "ab_test_group": "B", "first_time_gameplay": false, "rate": 2.5})");
    TaskResult r = Fetch();
    EXPECT_FALSE(r.IsFaulted) << r.error;
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(service.Info().fetchTime, 0);
    EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "default") << "not active before Activate";
    Activate();
    EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "B");
    // The number is 2^32 + 45 and the service keeps all 64 bits; the cut to 45 happens only when
    // the loader applies it.
    EXPECT_EQ(service.GetValue("ad_delay").LongValue(), 4294967341LL);
    EXPECT_EQ(service.GetValue("first_time_gameplay").StringValue(), "false");
    EXPECT_EQ(service.GetValue("rate").LongValue(), 2);
    EXPECT_EQ(service.GetValue("unknown").StringValue(), "");

    // A later launch without a server reads the kept document.
    server.Stop();
    service.Reset();
    EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "B");
}

TEST_F(ServiceTest, EveryKindOfFailureIsAnErrorWithItsCauseAndKeepsTheActivatedValues) {
    server.SetBody(R"({"ab_test_group": "A"})");
    Fetch();
    Activate();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* cause;
    };
    // The order matters, because each case starts from what the one before left behind: the slow
    // case first puts the status back to 200, and the refused case lifts the short timeout before
    // it stops the server.
    const Case cases[] = {
        {"malformed JSON", [&] { server.SetBody("{\"ab_test_group\": "); }, "malformed configuration document"},
        {"not key -> value", [&] { server.SetBody(R"({"a": {"b": 1}})"); }, "/a: expected"},
        {"HTTP 500",
         [&] {
             server.SetBody("{}");
             server.SetStatus(500);
         },
         "HTTP 500"},
        {"slow",
         [&] {
             server.SetStatus(200);
             server.SetDelayMs(800);
             // The override wins over the 2000 ms from SetUp, under which an answer after 800 ms
             // would still arrive in time.
             ServiceSettings::fetchTimeoutOverrideMs = 200;
         },
         "timed out"},
        {"refused",
         [&] {
             ServiceSettings::fetchTimeoutOverrideMs = 0;
             server.Stop();
         },
         "connection refused"},
        {"no server set", [&] { ServiceSettings::configUrl.clear(); }, "no configuration server is set"},
    };
    for (const Case& c : cases) {
        c.arrange();
        // A new capture for each case, so a cause logged by an earlier case cannot satisfy the
        // check.
        nudge::LogCapture log;
        TaskResult r = Fetch();
        EXPECT_TRUE(r.IsFaulted) << c.name;
        EXPECT_NE(r.error.find(c.cause), std::string::npos) << c.name << ": " << r.error;
        EXPECT_TRUE(log.Contains(c.cause)) << c.name;
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure) << c.name;
        EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Error) << c.name;
        // Activating after a failed fetch has nothing new to apply and must leave the earlier
        // values current.
        Activate();
        EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "A") << c.name;
    }
    service.Reset();
    EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "A") << "the kept file is untouched";
}

TEST_F(ServiceTest, FetchesAreThrottledByTheMinimumIntervalAndByTheServer) {
    ConfigSettings s;
    s.minimumFetchIntervalInMilliseconds = 3600 * 1000;
    service.SetConfigSettingsAsync(s, nullptr);
    server.SetBody("{}");
    EXPECT_FALSE(Fetch().IsFaulted);
    int64_t fetched = service.Info().fetchTime;
    EXPECT_TRUE(Fetch().IsFaulted);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The wait is counted from the last successful fetch, not from the refused attempt: fetch time
    // plus 3,600,000 ms.
    EXPECT_EQ(service.Info().throttledEndTime, fetched + 3600 * 1000);
    EXPECT_EQ(server.Requests(), 1) << "a throttled fetch contacts nothing";

    // Forgets the last fetch, so that the next one goes out and is refused by the server's 429 and
    // not by the local interval.
    service.Reset();
    server.SetStatus(429);
    int64_t before =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_TRUE(Fetch().IsFaulted);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GE(service.Info().throttledEndTime, before + 3600 * 1000);
}

TEST_F(ServiceTest, ADamagedKeptFileIsSetAsideAndReported) {
    // The first text is not JSON at all. The others parse, but their fetch time is a text, a
    // number far too large, or 2^64 - 1, which does not fit a signed 64-bit integer; their intact
    // values must be dropped as well.
    const char* damaged[] = {
        "{ not json",
        R"({"fetchTime": "yesterday", "values": {"ab_test_group": "b"}})",
        R"({"fetchTime": 1.7e32, "values": {"ab_test_group": "b"}})",
        R"({"fetchTime": 18446744073709551615, "values": {"ab_test_group": "b"}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        const std::string file = RemoteConfigService::ActivatedFile(folder);
        // Removes the copy set aside in the previous round, which would otherwise satisfy the
        // exists check below.
        fs::remove(file + ".corrupt");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reset reads it.
        std::ofstream(file) << text;
        nudge::LogCapture log;
        service.Reset();
        EXPECT_TRUE(log.Contains("remote_config.json"));
        EXPECT_TRUE(fs::exists(file + ".corrupt"));
        EXPECT_EQ(service.GetValue("ab_test_group").StringValue(), "");
    }
}

TEST_F(ServiceTest, TheDependencyCheckAnswersOnTheMainThread) {
    // Starts on a status that neither check expects, so a callback that never ran would be
    // noticed.
    monetization::DependencyStatus seen = monetization::DependencyStatus::UnavailableOther;
    RemoteConfigService::CheckAndFixDependenciesAsync([&](monetization::DependencyStatus s) { seen = s; });
    nudge::MainThreadQueue::Drain();
    EXPECT_EQ(seen, monetization::DependencyStatus::Available);
    RemoteConfigService::SimulateDependencyStatus(monetization::DependencyStatus::UnavailableMissing);
    RemoteConfigService::CheckAndFixDependenciesAsync([&](monetization::DependencyStatus s) { seen = s; });
    nudge::MainThreadQueue::Drain();
    // The simulated status is shared by the process, so it is put back for later tests; seen
    // already holds the answer.
    RemoteConfigService::SimulateDependencyStatus(monetization::DependencyStatus::Available);
    EXPECT_EQ(seen, monetization::DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(monetization::DependencyStatusName(seen), "UnavailableMissing");
}

} // namespace
