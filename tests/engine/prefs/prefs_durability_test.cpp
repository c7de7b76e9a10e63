// Kills a writing process with SIGKILL and checks the store afterwards: never damaged, and
// every write that had returned (and was acknowledged) is there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/store_file_test.h"

using namespace nudge;

namespace {

// A writer child whose stdout is a pipe we read acknowledgements from.
class Writer {
public:
    explicit Writer(const std::string& store) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(PREFS_CRASH_WRITER, PREFS_CRASH_WRITER, store.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_fd = fds[0];
    }
    ~Writer() {
        if (m_fd >= 0) close(m_fd);
    }

    bool Started() const { return m_pid > 0 && m_fd >= 0; }

    // Reads until the child has acknowledged at least n rounds; false at end of stream.
    bool WaitForAck(int n) {
        while (m_lastAck < n)
            if (!ReadSome()) return false;
        return true;
    }

    // SIGKILLs the child, reaps it, and reads the acknowledgements it wrote before dying.
    // Returns the wait status.
    int Kill() {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        while (ReadSome()) {}
        return status;
    }

    int LastAck() const { return m_lastAck; }

private:
    bool ReadSome() {
        char buf[4096];
        ssize_t got = read(m_fd, buf, sizeof buf);
        if (got <= 0) return false;
        for (ssize_t i = 0; i < got; ++i) {
            if (buf[i] == '\n') {
                m_lastAck = std::stoi(m_line);
                m_line.clear();
            } else {
                m_line += buf[i];
            }
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    int m_lastAck = 0;
    std::string m_line;
};

std::string IntegrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

class PrefsDurabilityTest : public test::StoreFileTest {};

TEST_F(PrefsDurabilityTest, KillDuringWritesKeepsEveryAcknowledgedWriteAndNeverDamagesTheStore) {
    // Fixed seed: the same kill points on every run. Late rounds run the WAL through checkpoints.
    std::mt19937 rng(20261223);
    const int targets[] = {1, 3, 17, 60, 150, 320, 700, 1200};
    for (int round = 0; round < int(std::size(targets)); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(file);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.WaitForAck(targets[round])) << "the writer stopped before it was killed";
        // Odd rounds kill at once (the child is inside its next write); even rounds a little later.
        if (round % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        int status = writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const int acked = writer.LastAck();

        EXPECT_EQ(IntegrityCheck(file), "ok");

        LogCapture log;
        auto store = PrefStore::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_FALSE(store->InMemory());
        int counter = store->GetInt("counter", -1);
        EXPECT_GE(counter, acked);
        EXPECT_LE(counter, acked + 1) << "at most the write in flight when killed";
        std::string blob = store->GetString("blob");
        int blobRound = std::stoi(blob.substr(0, blob.find(':')));
        EXPECT_GE(blobRound, acked);
        EXPECT_EQ(blob.size(), std::to_string(blobRound).size() + 1 + 3000) << "never a torn value";
        EXPECT_GE(store->GetFloat("half") * 2, float(acked));
    }
}

} // namespace
