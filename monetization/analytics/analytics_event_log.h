#pragma once
// The durable local log of analytics events: every event a service receives is appended here
// and committed to SQLite by a writer thread in small batches, so logging costs the frame
// almost nothing and an event, once committed, survives a crash or a kill.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "monetization/analytics/analytics_record.h"

struct sqlite3;

namespace monetization {

/// A file-backed (or in-memory) event log. Append is for the main thread; the other calls are
/// safe from any thread. Events wait at most kCommitDelayMs before their batch is committed.
class AnalyticsEventLog {
public:
    static constexpr int kCommitDelayMs = 50;
    static constexpr size_t kMaxBatch = 512;

    /// Opens (creates) the log at path; nullptr with error set when it can't be used.
    static std::unique_ptr<AnalyticsEventLog> Open(const std::string& path, std::string& error);
    /// A log that lives only as long as the process (runs that must not touch the player's files).
    static std::unique_ptr<AnalyticsEventLog> OpenInMemory();
    /// Where the game keeps its log: analytics.db in the folder of the preference store file.
    static std::string PathBesidePrefs(const std::string& prefsPath);

    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    /// Queues the event for the writer; gives it its seq (and its time when unset). Returns the seq.
    int64_t Append(AnalyticsRecord record);
    /// Blocks until every event appended so far is committed (clean quit, focus loss).
    void Flush();

    /// Committed events with seq > afterSeq, oldest first, at most limit; service "" means all.
    std::vector<AnalyticsRecord> Read(int64_t afterSeq = 0, size_t limit = SIZE_MAX, const std::string& service = {},
                                      double sinceTime = 0) const;
    /// Removes the committed events with these seqs (an upload acknowledged them). Returns how many.
    size_t Remove(const std::vector<int64_t>& seqs);
    /// Committed events in the log.
    size_t Count() const;
    const std::string& Path() const { return m_path; }

private:
    AnalyticsEventLog(sqlite3* db, std::string path);
    void WriterLoop();
    /// Commits the waiting events on the calling thread (in a page, which has no writer thread).
    void CommitWaiting();
    bool Commit(const std::vector<AnalyticsRecord>& batch);

    sqlite3* m_db = nullptr;
    std::string m_path;
    mutable std::mutex m_dbMutex; // one connection, used by the writer and by readers in turn

    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::condition_variable m_committed;
    std::vector<AnalyticsRecord> m_queue;
    int64_t m_nextSeq = 1;
    int64_t m_committedSeq = 0;
    bool m_flushWanted = false;
    bool m_stop = false;
    std::thread m_writer;
};

} // namespace monetization
