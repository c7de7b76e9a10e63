// The local event log: batches commit off the main thread, nothing committed is lost when the
// process is killed, and reads filter by service and time.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "monetization/analytics/analytics_event_log.h"
#include "tests/support/temp_dir.h"

using namespace monetization;

namespace {
AnalyticsRecord Event(const char* service, std::string name) {
    AnalyticsRecord r;
    r.service = service;
    r.kind = "custom";
    r.name = std::move(name);
    return r;
}

// Waits (bounded) until the log holds n committed events.
bool WaitForCount(const AnalyticsEventLog& log, size_t n) {
    for (int i = 0; i < 400 && log.Count() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return log.Count() >= n;
}
} // namespace

TEST(AnalyticsEventLogTest, EventsCommitWithoutAFlushAndReopenInOrder) {
    nudge::test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    std::string error;
    {
        auto log = AnalyticsEventLog::Open(path, error);
        ASSERT_TRUE(log) << error;
        for (int i = 0; i < 3; ++i) log->Append(Event("ByteBrew", "e" + std::to_string(i)));
        // The writer commits the batch by itself within its delay.
        EXPECT_TRUE(WaitForCount(*log, 3));
    }
    auto log = AnalyticsEventLog::Open(path, error);
    ASSERT_TRUE(log) << error;
    const auto events = log->Read();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "e0");
    EXPECT_EQ(events[2].name, "e2");
    EXPECT_LT(events[0].seq, events[1].seq);
    // New events continue after the stored ones.
    EXPECT_GT(log->Append(Event("ByteBrew", "after")), events[2].seq);
}

TEST(AnalyticsEventLogTest, ReadFiltersAndRemoveTakesOnlyTheGivenEvents) {
    auto log = AnalyticsEventLog::OpenInMemory();
    AnalyticsRecord old = Event("GameAnalytics", "old");
    old.time = 1000;
    log->Append(old);
    log->Append(Event("ByteBrew", "b1"));
    const int64_t g2 = log->Append(Event("GameAnalytics", "g2"));
    log->Flush();
    EXPECT_EQ(log->Read(0, SIZE_MAX, "GameAnalytics").size(), 2u);
    EXPECT_EQ(log->Read(0, SIZE_MAX, "", 2000).size(), 2u);
    EXPECT_EQ(log->Read(0, 1).size(), 1u);
    EXPECT_EQ(log->Remove({g2, 9999}), 1u);
    EXPECT_EQ(log->Count(), 2u);
}

TEST(AnalyticsEventLogTest, AnUnusableFileIsAClearError) {
    nudge::test::TempDir dir;
    const std::string path = dir.File("not-a-log.db");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a database, just text\n", f);
        std::fclose(f);
    }
    std::string error;
    EXPECT_FALSE(AnalyticsEventLog::Open(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// A child logs events and flushes every tenth, acknowledging each flush on a pipe; the parent
// kills it with SIGKILL at several points. Every acknowledged event must be in the file.
TEST(AnalyticsEventLogTest, KillNineLosesNoCommittedEvent) {
    nudge::test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string error;
            auto log = AnalyticsEventLog::Open(path, error);
            if (!log) _exit(3);
            for (int64_t i = 1;; ++i) {
                const int64_t seq = log->Append(Event("ByteBrew", "kill"));
                if (i % 10 == 0) {
                    log->Flush();
                    const std::string ack = std::to_string(seq) + "\n";
                    if (write(fds[1], ack.data(), ack.size()) < 0) _exit(4);
                }
            }
        }
        close(fds[1]);
        // Let it acknowledge a few flushes (more each round), then kill it mid-write.
        std::string text;
        char buf[256];
        int acks = 0;
        while (acks < 3 + round * 20) {
            const ssize_t got = read(fds[0], buf, sizeof buf);
            ASSERT_GT(got, 0) << "the writer died early";
            for (ssize_t i = 0; i < got; ++i) acks += buf[i] == '\n';
            text.append(buf, size_t(got));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ssize_t got;
        while ((got = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, size_t(got));
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        const size_t lastLine = text.rfind('\n', text.size() - 2);
        const int64_t acked = std::stoll(text.substr(lastLine == std::string::npos ? 0 : lastLine + 1));

        std::string error;
        auto log = AnalyticsEventLog::Open(path, error);
        ASSERT_TRUE(log) << error;
        const auto events = log->Read();
        ASSERT_FALSE(events.empty());
        EXPECT_GE(events.back().seq, acked);
        // No gap below the acknowledged seq: every committed batch is whole.
        int64_t expect = events.front().seq;
        for (const auto& e : events) {
            if (e.seq > acked) break;
            ASSERT_EQ(e.seq, expect++);
        }
    }
}
