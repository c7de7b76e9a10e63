/*
 * Stores analytics events in SQLite without making the caller wait for the disk. Append numbers an
 * event and queues it under m_queueMutex; the writer thread takes the whole queue, commits it as
 * one transaction under m_dbMutex and then moves m_committedSeq forward, which is what Flush waits
 * for. A batch that fails goes back to the front of the queue, so events stay in seq order. Read,
 * Remove and Count use the same connection and see committed events only. Emscripten builds have
 * no writer, and Append commits on the calling thread.
 */
#include "monetization/analytics/analytics_event_log.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/log/log.h"
#include "engine/prefs/storage_sync.h"

namespace monetization {

namespace {

// seq is the primary key, so the table itself is kept in the order Read returns. IF NOT EXISTS
// leaves the events of earlier runs in place.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, time REAL NOT NULL, service TEXT NOT NULL,"
    " kind TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)";
// A commit that could not reach the disk is tried again this often.
constexpr auto kRetryDelay = std::chrono::milliseconds(500);
// Flush never holds a quit longer than this, even when the disk refuses every write.
constexpr auto kFlushLimit = std::chrono::seconds(3);

// Wall-clock seconds since the Unix epoch, with fractions; the sinceTime of Read is compared
// against these values.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Owns one prepared statement. s stays null when the SQL can't be prepared, and finalizing null
// does nothing. Methods that lock m_dbMutex declare it after the lock, so it is finalized while
// the connection is still theirs.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, which Commit needs because it passes the
// temporary result of dump(). Parameter indices start at 1, while those of ColumnText start at 0.
void BindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count, since fetching may convert the value and change its
// size. NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

} // namespace

std::unique_ptr<AnalyticsEventLog> AnalyticsEventLog::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so its use from several threads
    // has to go through m_dbMutex.
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const std::string& what) {
        // The message belongs to the connection and must be copied before the close. SQLite can
        // return a handle even when opening fails, so it is closed here too.
        error = path + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail("cannot open the analytics log");
    // Waits up to 200 ms for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db, 200);
    // WAL with full syncs: a committed batch is on disk before the writer moves on.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        // Events are appended and read in order: a small page cache does, and the log's memory
        // stays flat however long the game runs (the default cache grows to 2 MB with the file).
        sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("not an analytics log");
    return std::unique_ptr<AnalyticsEventLog>(new AnalyticsEventLog(db, path));
}

std::unique_ptr<AnalyticsEventLog> AnalyticsEventLog::OpenInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    return std::unique_ptr<AnalyticsEventLog>(new AnalyticsEventLog(db, ":memory:"));
}

// "/save/prefs.db" gives "/save/analytics.db"; a bare file name gives just "analytics.db".
std::string AnalyticsEventLog::PathBesidePrefs(const std::string& prefsPath) {
    std::filesystem::path p(prefsPath);
    return (p.parent_path() / "analytics.db").string();
}

AnalyticsEventLog::AnalyticsEventLog(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {
    Statement last(m_db, "SELECT COALESCE(MAX(seq), 0) FROM events");
    // Numbering goes on after the highest stored seq: with 41 in the file, the next event gets 42
    // and 41 counts as committed. An empty table gives 1 and 0.
    if (last.s && sqlite3_step(last.s) == SQLITE_ROW) m_nextSeq = sqlite3_column_int64(last.s, 0) + 1;
    m_committedSeq = m_nextSeq - 1;
#ifndef __EMSCRIPTEN__ // a page has no threads: there Append commits at once
    // Started last, when the counters are set. The writer leaves the database alone until an event
    // is queued, which takes a finished object.
    m_writer = std::thread([this] { WriterLoop(); });
#endif
}

AnalyticsEventLog::~AnalyticsEventLog() {
    Flush();
    {
        // Set under the mutex so that the writer can't miss it between checking its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable()) m_writer.join();
    // Only after the join, because the writer uses this connection until it ends.
    sqlite3_close(m_db);
}

int64_t AnalyticsEventLog::Append(AnalyticsRecord record) {
    if (record.time == 0) record.time = NowSeconds();
    int64_t seq;
    bool first;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // The number is given and the event queued under one lock, so the queue is always in seq
        // order. The commit code relies on this when it takes the last seq of a batch as the
        // highest.
        seq = record.seq = m_nextSeq++;
        first = m_queue.empty();
        m_queue.push_back(std::move(record));
    }
#ifdef __EMSCRIPTEN__
    (void)first;
    CommitWaiting();
#else
    // The writer sleeps until a batch begins; later events of the batch need no wake-up.
    if (first) m_wake.notify_one();
#endif
    return seq;
}

void AnalyticsEventLog::CommitWaiting() {
    std::vector<AnalyticsRecord> batch;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Swapped out so that the mutex is free during the commit.
        batch.swap(m_queue);
    }
    if (batch.empty()) return;
    if (!Commit(batch)) {
        // Kept in front of anything newer, for the next append or flush.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // If 5 and 6 failed while 7 was queued, the queue becomes 5, 6, 7.
        batch.insert(batch.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
        m_queue.swap(batch);
        return;
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_committedSeq = batch.back().seq;
}

void AnalyticsEventLog::Flush() {
#ifdef __EMSCRIPTEN__
    CommitWaiting();
#endif
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // The goal is fixed at the call: with m_nextSeq at 11 it waits for 10, and events appended
    // meanwhile don't prolong the wait.
    const int64_t target = m_nextSeq - 1;
    if (m_committedSeq >= target) return;
    // Cuts short the writer's gathering delay, but not its pause after a failed commit.
    m_flushWanted = true;
    m_wake.notify_one();
#ifdef __EMSCRIPTEN__
    // Nothing else could commit them: say so at once.
    nudge::Log::Error(m_path + ": analytics events could not be written; " + std::to_string(target - m_committedSeq) +
                      " are still waiting");
    return;
#endif
    // The wait releases the mutex, which the writer needs to report progress. After a timeout the
    // events stay queued.
    if (!m_committed.wait_for(lock, kFlushLimit, [&] { return m_committedSeq >= target; }))
        nudge::Log::Error(m_path + ": analytics events could not be written; " +
                          std::to_string(target - m_committedSeq) + " are still waiting");
}

// Holds the mutex except while it waits or commits. It ends when a stop finds the queue empty, or
// when a commit fails after a stop was asked for.
void AnalyticsEventLog::WriterLoop() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty() && m_stop) return;
        // Gather the batch for a short while, unless a flush or a full batch asks for it now.
        m_wake.wait_for(lock, std::chrono::milliseconds(kCommitDelayMs),
                        [&] { return m_stop || m_flushWanted || m_queue.size() >= kMaxBatch; });
        std::vector<AnalyticsRecord> batch;
        // Never empty here: the wait above saw events, and no other thread takes any out.
        batch.swap(m_queue);
        m_flushWanted = false;
        lock.unlock();
        bool ok = Commit(batch);
        lock.lock();
        if (!ok) {
            // Keep the batch in front of what came meanwhile and try again shortly.
            batch.insert(batch.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
            m_queue.swap(batch);
            if (m_stop) return;
            m_wake.wait_for(lock, kRetryDelay, [&] { return m_stop; });
            continue;
        }
        m_committedSeq = batch.back().seq;
        m_committed.notify_all();
    }
}

// Writes the batch as a whole or not at all; on false the caller still owns the events and queues
// them again.
bool AnalyticsEventLog::Commit(const std::vector<AnalyticsRecord>& batch) {
    std::lock_guard<std::mutex> lock(m_dbMutex);
    // IMMEDIATE takes the write lock now, so a busy database shows here and not halfway through
    // the inserts.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        nudge::Log::Warning(m_path + ": analytics log busy: " + sqlite3_errmsg(m_db));
        return false;
    }
    Statement put(m_db, "INSERT OR REPLACE INTO events (seq, time, service, kind, name, params) VALUES (?,?,?,?,?,?)");
    bool ok = put.s != nullptr;
    for (const AnalyticsRecord& r : batch) {
        if (!ok) break;
        sqlite3_bind_int64(put.s, 1, r.seq);
        sqlite3_bind_double(put.s, 2, r.time);
        BindText(put.s, 3, r.service);
        BindText(put.s, 4, r.kind);
        BindText(put.s, 5, r.name);
        BindText(put.s, 6, r.params.dump());
        ok = sqlite3_step(put.s) == SQLITE_DONE;
        // Makes the statement ready for the next event; the old bindings remain and are
        // overwritten.
        sqlite3_reset(put.s);
    }
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        nudge::StorageSync::AfterCommit();
        return true;
    }
    // Logged before the rollback, which would replace the error message.
    nudge::Log::Error(m_path + ": analytics events not written: " + sqlite3_errmsg(m_db));
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// To read in pages, pass the last seq received as the next afterSeq.
std::vector<AnalyticsRecord> AnalyticsEventLog::Read(int64_t afterSeq, size_t limit, const std::string& service,
                                                     double sinceTime) const {
    std::vector<AnalyticsRecord> out;
    std::lock_guard<std::mutex> lock(m_dbMutex);
    Statement get(
        m_db,
        "SELECT seq, time, service, kind, name, params FROM events WHERE seq > ?1 AND (?2 = '' OR service = ?2)"
        " AND time >= ?3 ORDER BY seq LIMIT ?4");
    if (!get.s) return out;
    sqlite3_bind_int64(get.s, 1, afterSeq);
    BindText(get.s, 2, service);
    sqlite3_bind_double(get.s, 3, sinceTime);
    // SQLite's limit is a signed 64-bit number, so the default SIZE_MAX is clamped.
    sqlite3_bind_int64(get.s, 4, limit > size_t(INT64_MAX) ? INT64_MAX : int64_t(limit));
    while (sqlite3_step(get.s) == SQLITE_ROW) {
        AnalyticsRecord r;
        r.seq = sqlite3_column_int64(get.s, 0);
        r.time = sqlite3_column_double(get.s, 1);
        r.service = ColumnText(get.s, 2);
        r.kind = ColumnText(get.s, 3);
        r.name = ColumnText(get.s, 4);
        // The false turns off exceptions; text that doesn't parse gives a discarded value,
        // replaced below by an empty object.
        r.params = nlohmann::ordered_json::parse(ColumnText(get.s, 5), nullptr, false);
        if (r.params.is_discarded()) r.params = nlohmann::ordered_json::object();
        out.push_back(std::move(r));
    }
    return out;
}

// Counts rows really deleted: for 3, 3, 9 with only 3 stored the result is 1. When the transaction
// can't begin or commit, nothing is removed and the result is 0.
size_t AnalyticsEventLog::Remove(const std::vector<int64_t>& seqs) {
    std::lock_guard<std::mutex> lock(m_dbMutex);
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
    Statement del(m_db, "DELETE FROM events WHERE seq = ?1");
    size_t removed = 0;
    for (int64_t seq : seqs) {
        sqlite3_bind_int64(del.s, 1, seq);
        if (sqlite3_step(del.s) == SQLITE_DONE) removed += size_t(sqlite3_changes(m_db));
        sqlite3_reset(del.s);
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    nudge::StorageSync::AfterCommit();
    return removed;
}

// Events still waiting in the queue are not counted.
size_t AnalyticsEventLog::Count() const {
    std::lock_guard<std::mutex> lock(m_dbMutex);
    Statement n(m_db, "SELECT COUNT(*) FROM events");
    return n.s && sqlite3_step(n.s) == SQLITE_ROW ? size_t(sqlite3_column_int64(n.s, 0)) : 0;
}

} // namespace monetization
