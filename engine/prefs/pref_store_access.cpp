// Reads and writes of a PrefStore, and the changes that wait while another program holds the file.

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/internal/pref_db.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/storage_sync.h"

namespace nudge {

namespace {

using Kind = PendingWrites::Kind;
using Change = PendingWrites::Change;

// Resets a statement after one use so it holds no lock and no bound text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : m_s(s) {}
    ~StatementUse() {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_s;
};

// The length is passed along, so text needs no terminator, and SQLITE_TRANSIENT makes SQLite copy
// the bytes, so the view may end before the statement runs.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind NULL; "" is a valid key and value.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The file's value under key; nullopt when absent or unreadable (reported once until reads work).
std::optional<PrefValue> Stored(PrefStore::Db& db, std::string_view key) {
    // Every read shares this one statement; it is reset on each way out, after the returned value
    // has been copied from the row.
    StatementUse use(db.get);
    BindText(db.get, 1, key);
    int rc = sqlite3_step(db.get);
    // An absent key is still a read that worked, so it ends the quiet period for read errors.
    if (rc == SQLITE_DONE) {
        db.readTroubleReported = false;
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        if (!db.readTroubleReported)
            Log::Error("prefs: " + db.label + ": cannot read \"" + std::string(key) + "\": " + db.Error() +
                       (IsBusy(rc) ? " (another program holds the file; its default is used)" : ""));
        db.readTroubleReported = true;
        return std::nullopt;
    }
    db.readTroubleReported = false;
    // The type is asked before any column call that could convert the value. An int stays an int
    // and a float a float, which lets the typed getters tell them apart.
    switch (sqlite3_column_type(db.get, 0)) {
        case SQLITE_INTEGER: return PrefValue(std::int64_t(sqlite3_column_int64(db.get, 0)));
        case SQLITE_FLOAT: return PrefValue(sqlite3_column_double(db.get, 0));
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_column_text(db.get, 0);
            // Built from the byte count, not up to the first zero byte, so text with embedded
            // zeros comes back whole. The count is taken after sqlite3_column_text, so it fits the
            // UTF-8 form.
            return PrefValue(std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(db.get, 0))));
        }
        default:
            // Another kind of value (written by some other tool): present, but no type reads it.
            return PrefValue(std::monostate{});
    }
}

// The value key reads as: the waiting changes over the file.
std::optional<PrefValue> Current(PrefStore::Db& db, std::string_view key) {
    if (db.pending.Empty()) return Stored(db, key);
    return db.pending.Resolve(key, [&] { return Stored(db, key); });
}

// Writes one change to the file as a statement of its own; SQLITE_DONE when it landed.
int Apply(PrefStore::Db& db, const Change& c) {
    // Called from Write, the step commits by itself; called between BEGIN and COMMIT in
    // TryWriteWaiting, it joins that transaction and lands only with the rest.
    sqlite3_stmt* s = c.kind == Kind::Set      ? db.put
                      : c.kind == Kind::Raise  ? db.raise
                      : c.kind == Kind::Delete ? db.del
                                               : db.delAll;
    StatementUse use(s);
    if (c.kind != Kind::DeleteAll) BindText(s, 1, c.key);
    if (c.kind == Kind::Set || c.kind == Kind::Raise) {
        if (const auto* i = std::get_if<std::int64_t>(&c.value))
            sqlite3_bind_int64(s, 2, *i);
        else if (const auto* d = std::get_if<double>(&c.value))
            sqlite3_bind_double(s, 2, *d);
        else if (const auto* t = std::get_if<std::string>(&c.value))
            BindText(s, 2, *t);
        else
            sqlite3_bind_null(s, 2);
    }
    return sqlite3_step(s);
}

std::string Describe(const Change& c) {
    return c.kind == Kind::DeleteAll ? std::string("every key") : "\"" + c.key + "\"";
}

void ReportWriteTrouble(PrefStore::Db& db, const std::string& what) {
    // One warning covers a whole spell of trouble: the flag is cleared only once TryWriteWaiting
    // has committed the waiting changes.
    if (!db.writeTroubleReported) Log::Warning("prefs: " + db.label + ": " + what);
    db.writeTroubleReported = true;
}

// Writes every waiting change in one transaction, waiting only as long as db.waitBudgetMs.
bool TryWriteWaiting(PrefStore::Db& db) {
    // Tested before readOnly, so a read-only store with nothing waiting counts as done.
    if (db.pending.Empty()) return true;
    if (db.readOnly) return false;
    // IMMEDIATE takes the write lock up front, so another program's lock normally shows here,
    // before any change is applied. A busy result is not reported, as Write did so when the first
    // change had to wait.
    int rc = sqlite3_exec(db.conn, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!IsBusy(rc)) ReportWriteTrouble(db, "cannot write the waiting changes: " + db.Error());
        return false;
    }
    for (const Change& c : db.pending.Changes()) {
        rc = Apply(db, c);
        if (rc != SQLITE_DONE) {
            ReportWriteTrouble(db, "cannot write " + Describe(c) + ": " + db.Error() + "; it waits in memory");
            // Undoes the changes already applied in this round. The list itself is untouched until
            // the commit succeeds, so the next try replays all of it, in order.
            sqlite3_exec(db.conn, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    rc = sqlite3_exec(db.conn, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ReportWriteTrouble(db, "cannot write the waiting changes: " + db.Error());
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        sqlite3_exec(db.conn, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    StorageSync::AfterCommit();
    Log::Info("prefs: " + db.label + ": wrote " + std::to_string(db.pending.Size()) + " waiting change(s)");
    db.pending.Clear();
    db.writeTroubleReported = false;
    return true;
}

// Writes change at once when nothing waits and the file is free; otherwise it waits in memory
// behind the others. Never waits for a lock.
bool Write(PrefStore::Db& db, Change change) {
    // Older changes go first. The wait budget is 0 outside FlushWaiting, so a locked file makes
    // this return at once.
    if (!db.pending.Empty()) TryWriteWaiting(db);
    // While older changes wait, a new one must queue behind them: if a=1 waited and a=2 went
    // straight to the file, the later flush would put 1 back.
    if (db.pending.Empty() && !db.readOnly) {
        int rc = Apply(db, change);
        if (rc == SQLITE_DONE) {
            StorageSync::AfterCommit();
            return true;
        }
        // Failing for a reason other than a lock, a direct write is dropped and reads keep the old
        // value. A change that joins the list returns true, since reads see it from then on.
        if (!IsBusy(rc)) {
            Log::Error("prefs: " + db.label + ": cannot write " + Describe(change) + ": " + db.Error());
            return false;
        }
        ReportWriteTrouble(db, "another program holds the file; changes wait in memory until it is free");
    }
    db.pending.Add(std::move(change));
    return true;
}

} // namespace

PrefStore::~PrefStore() {
    // This runs before m_db is destroyed, so the connection is still open for a last flush.
    if (!m_db || m_db->pending.Empty()) return;
    const int waiting = WaitingChanges();
    if (m_db->readOnly) {
        Log::Warning("prefs: " + m_path + " can only be read; " + std::to_string(waiting) +
                     " change(s) made in this run are not kept");
    } else if (!FlushWaiting(kCloseWaitMs)) {
        Log::Error("prefs: " + m_db->label + ": " + std::to_string(waiting) + " change(s) could not be written in " +
                   std::to_string(kCloseWaitMs) + " ms (another program holds the file) and are lost");
    }
}

bool PrefStore::ReadOnly() const { return m_db->readOnly; }

int PrefStore::WaitingChanges() const { return int(m_db->pending.Size()); }

bool PrefStore::WriteWaiting() { return TryWriteWaiting(*m_db); }

bool PrefStore::FlushWaiting(int waitMs) {
    // The budget covers the whole flush, not each statement. The busy handler uses it up in steps
    // of at most 5 ms: 12 gives waits of 5, 5 and 2, then the lock counts as a failure.
    m_db->waitBudgetMs = waitMs;
    bool done = TryWriteWaiting(*m_db);
    // Back to 0, or a later read or write could spend what is left waiting for a lock.
    m_db->waitBudgetMs = 0;
    return done;
}

// The function must be callable. The budget shrinks by the milliseconds asked for, not by time
// measured, so one that returns at once still brings the wait to an end.
void PrefStore::SetWaitFunction(WaitFunction wait) { m_db->wait = std::move(wait); }

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto v = Current(*m_db, key);
    const auto* i = v ? std::get_if<std::int64_t>(&*v) : nullptr;
    // The file keeps 64-bit ints, so a stored 3000000000 gives the default instead of a cut-off
    // number.
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return defaultValue;
    return int(*i);
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Current(*m_db, key);
    // Ints are not converted: after SetInt of 3, this gives the default. SetFloat of 3 reads back,
    // because the value column has no declared type and SQLite keeps 3.0 as a float.
    const auto* d = v ? std::get_if<double>(&*v) : nullptr;
    return d ? float(*d) : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Current(*m_db, key);
    const auto* t = v ? std::get_if<std::string>(&*v) : nullptr;
    return t ? *t : std::string(defaultValue);
}

// A value of a kind no getter accepts still counts as present, while a failed read counts as
// absent.
bool PrefStore::HasKey(std::string_view key) const { return Current(*m_db, key).has_value(); }

bool PrefStore::SetInt(std::string_view key, int value) {
    return Write(*m_db, {Kind::Set, std::string(key), std::int64_t(value)});
}

bool PrefStore::RaiseInt(std::string_view key, int value) {
    // Kept as a Raise instead of being compared here, so a waiting 7 leaves a 10 that another
    // process wrote in the meantime.
    return Write(*m_db, {Kind::Raise, std::string(key), std::int64_t(value)});
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    // SQLite would turn a bound NaN into NULL, leaving a key that exists but that no getter can
    // read.
    if (std::isnan(value)) {
        Log::Warning("prefs: " + m_db->label + ": NaN cannot be stored under \"" + std::string(key) + "\"; ignored");
        return false;
    }
    // Widening to double is exact, so GetFloat returns the same float.
    return Write(*m_db, {Kind::Set, std::string(key), double(value)});
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    // Key and value are copied because the change may wait long after the caller's views are gone.
    return Write(*m_db, {Kind::Set, std::string(key), std::string(value)});
}

bool PrefStore::DeleteKey(std::string_view key) { return Write(*m_db, {Kind::Delete, std::string(key), {}}); }

// Changes already waiting are dropped by Add, as this one would wipe them anyway.
bool PrefStore::DeleteAll() { return Write(*m_db, {Kind::DeleteAll, {}, {}}); }

} // namespace nudge
