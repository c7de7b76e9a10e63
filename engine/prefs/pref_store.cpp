#include "engine/prefs/pref_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/log/log.h"
#include "engine/prefs/storage_sync.h"

namespace nudge {

namespace fs = std::filesystem;

// One connection and its prepared statements. Keys and values only ever travel as bound
// parameters; no SQL text is built from them.
struct PrefStore::Db {
    sqlite3* conn = nullptr;
    std::string label;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;

    ~Db() {
        for (sqlite3_stmt* s : {get, put, del, delAll}) sqlite3_finalize(s);
        sqlite3_close(conn);
    }

    std::string Error() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }
};

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kPut =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDel = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDelAll = "DELETE FROM prefs";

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

void BindKey(sqlite3_stmt* s, std::string_view key) {
    // A null pointer would bind NULL; "" is a valid key.
    sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), int(key.size()), SQLITE_TRANSIENT);
}

bool IsNotAStore(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

struct OpenAttempt {
    std::unique_ptr<PrefStore::Db> db;
    // True when the file exists but does not hold a store we can read: it is moved aside.
    bool notAStore = false;
    std::string reason;
};

// Runs a statement that returns at most one text row (pragmas); the row lands in out.
int StepText(sqlite3* conn, const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (out) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            *out = t ? reinterpret_cast<const char*>(t) : "";
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames a broken store (and its WAL side files) to a name no file has yet. Returns the new
// name of the main file, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + LocalTimestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return "";
    // A WAL left beside the old file would be replayed into the new store; it goes with it.
    for (const char* side : {"-wal", "-shm"}) {
        if (fs::exists(path + side, ec)) fs::rename(path + side, aside + side, ec);
    }
    return aside;
}

// True for a missing or empty file (a new store) and for one that starts like an SQLite
// database. Checked before SQLite touches the file, so nothing beside garbage is altered.
bool HasStoreHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    char head[16] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;
    static const char kMagic[16] = "SQLite format 3";
    return in.gcount() == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

// Looks at an existing file through a read-only connection, so that a damaged store is set
// aside exactly as it was found (the read-write open switches the journal to WAL, which writes
// the file's header). Fills reason and returns true when the file is not a store we can read;
// false when it reads well or could not be looked at (the read-write open then decides).
bool DamagedOnInspection(const std::string& file, std::string& reason) {
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0) return false;
    // Reading a file that has a WAL beside it makes SQLite create its shared-memory index; one
    // made here goes again, so the look leaves nothing behind.
    const bool hadShm = fs::exists(file + "-shm", ec);
    sqlite3* conn = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    bool damaged = false;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(conn, 1);
        std::string check;
        rc = StepText(conn, "PRAGMA quick_check", &check);
        if (IsNotAStore(rc)) {
            damaged = true;
            reason = std::string("cannot read: ") + sqlite3_errmsg(conn);
        } else if (rc == SQLITE_OK && check != "ok") {
            damaged = true;
            reason = "damaged: " + check;
        }
    }
    sqlite3_close(conn);
    if (!hadShm) fs::remove(file + "-shm", ec);
    return damaged;
}

OpenAttempt TryOpen(const std::string& file, bool inMemory) {
    OpenAttempt a;
    a.db = std::make_unique<PrefStore::Db>();
    PrefStore::Db& db = *a.db;
    db.label = inMemory ? std::string("in-memory preference store") : file;

    auto fail = [&](int rc, std::string what) {
        a.notAStore = IsNotAStore(rc);
        a.reason = std::move(what) + ": " + db.Error();
        a.db.reset();
        return std::move(a);
    };

    if (!inMemory && !HasStoreHeader(file)) {
        a.notAStore = true;
        a.reason = "no SQLite header";
        a.db.reset();
        return a;
    }
    if (!inMemory && DamagedOnInspection(file, a.reason)) {
        a.notAStore = true;
        a.db.reset();
        return a;
    }

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db.conn, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db.conn, 1);
    // Another copy of the game holding the file briefly should delay a write, not lose it.
    sqlite3_busy_timeout(db.conn, 2000);

    if (!inMemory) {
        std::string mode;
        rc = StepText(db.conn, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return fail(rc, "cannot read");
        if (mode != "wal") {
            a.reason = "cannot switch to WAL journaling (got \"" + mode + "\")";
            a.db.reset();
            return a;
        }
        // FULL: each commit syncs the WAL, so a write that returned survives power loss too.
        rc = StepText(db.conn, "PRAGMA synchronous=FULL", nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot set syncing");
        // Checked again in case the read-only look could not be taken.
        std::string check;
        rc = StepText(db.conn, "PRAGMA quick_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "cannot check");
        if (check != "ok") {
            a.notAStore = true;
            a.reason = "damaged: " + check;
            a.db.reset();
            return a;
        }
    }
    rc = StepText(db.conn, kSchema, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the prefs table");

    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kGet, &db.get}, {kPut, &db.put}, {kDel, &db.del}, {kDelAll, &db.delAll}};
    for (const auto& [sql, out] : statements) {
        rc = sqlite3_prepare_v2(db.conn, sql, -1, out, nullptr);
        if (rc != SQLITE_OK) {
            // The file is a database, but its prefs table is not ours.
            if ((rc & 0xff) == SQLITE_ERROR) rc = SQLITE_NOTADB;
            return fail(rc, "unexpected prefs table");
        }
    }
    return a;
}

} // namespace

PrefStore::PrefStore(std::unique_ptr<Db> db, std::string path) : m_db(std::move(db)), m_path(std::move(path)) {}

PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    OpenAttempt a = TryOpen("", true);
    if (!a.db) {
        // Only out of memory gets here; there is nothing sensible left to run on.
        Log::Error("prefs: cannot create an in-memory store: " + a.reason);
        std::abort();
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(a.db), ""));
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Warning("prefs: no location for the preference store; settings are kept in memory only");
        return OpenInMemory();
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Error("prefs: " + path + ": cannot create folder " + parent.string() + ": " + ec.message() +
                       "; settings are kept in memory only");
            return OpenInMemory();
        }
    }

    OpenAttempt a = TryOpen(path, false);
    if (a.db) return std::unique_ptr<PrefStore>(new PrefStore(std::move(a.db), path));

    if (!a.notAStore) {
        Log::Error("prefs: " + path + ": " + a.reason + "; settings are kept in memory only");
        return OpenInMemory();
    }
    std::string aside = MoveAside(path);
    if (aside.empty()) {
        Log::Error("prefs: " + path + " is not a readable preference store (" + a.reason +
                   ") and cannot be moved aside; it is left untouched and settings are kept in memory only");
        return OpenInMemory();
    }
    Log::Error("prefs: " + path + " is not a readable preference store (" + a.reason + "); moved it to " + aside +
               " and starting with default settings");
    a = TryOpen(path, false);
    if (a.db) return std::unique_ptr<PrefStore>(new PrefStore(std::move(a.db), path));
    Log::Error("prefs: " + path + ": " + a.reason + "; settings are kept in memory only");
    return OpenInMemory();
}

std::string PrefStore::ResolvePath(const char* nudgePrefs, const char* xdgDataHome, const char* home) {
    auto set = [](const char* v) { return v && *v; };
    if (set(nudgePrefs)) return nudgePrefs;
    if (set(xdgDataHome) && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "nudge" / "prefs.db").string();
    if (set(home)) return (fs::path(home) / ".local" / "share" / "nudge" / "prefs.db").string();
    return "";
}

std::string PrefStore::DefaultPath() {
    return ResolvePath(std::getenv("NUDGE_PREFS"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

namespace {

// Looks key up; onRow gets the statement positioned on the value. False when absent or failed.
template <typename F>
bool Lookup(PrefStore::Db& db, std::string_view key, F onRow) {
    StatementUse use(db.get);
    BindKey(db.get, key);
    int rc = sqlite3_step(db.get);
    if (rc == SQLITE_ROW) {
        onRow(db.get);
        return true;
    }
    if (rc != SQLITE_DONE)
        Log::Error("prefs: " + db.label + ": cannot read \"" + std::string(key) + "\": " + db.Error());
    return false;
}

template <typename Bind>
bool Put(PrefStore::Db& db, std::string_view key, Bind bindValue) {
    StatementUse use(db.put);
    BindKey(db.put, key);
    bindValue(db.put);
    int rc = sqlite3_step(db.put);
    if (rc == SQLITE_DONE) {
        StorageSync::AfterCommit();
        return true;
    }
    Log::Error("prefs: " + db.label + ": cannot write \"" + std::string(key) + "\": " + db.Error());
    return false;
}

} // namespace

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    int out = defaultValue;
    Lookup(*m_db, key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
        sqlite3_int64 v = sqlite3_column_int64(s, 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = int(v);
    });
    return out;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    float out = defaultValue;
    Lookup(*m_db, key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) out = float(sqlite3_column_double(s, 0));
    });
    return out;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string out(defaultValue);
    Lookup(*m_db, key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        const unsigned char* t = sqlite3_column_text(s, 0);
        out.assign(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, 0)));
    });
    return out;
}

bool PrefStore::SetInt(std::string_view key, int value) {
    return Put(*m_db, key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("prefs: " + m_db->label + ": NaN cannot be stored under \"" + std::string(key) + "\"; ignored");
        return false;
    }
    return Put(*m_db, key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, double(value)); });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(*m_db, key, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.empty() ? "" : value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

bool PrefStore::HasKey(std::string_view key) const {
    return Lookup(*m_db, key, [](sqlite3_stmt*) {});
}

bool PrefStore::DeleteKey(std::string_view key) {
    StatementUse use(m_db->del);
    BindKey(m_db->del, key);
    if (sqlite3_step(m_db->del) == SQLITE_DONE) {
        StorageSync::AfterCommit();
        return true;
    }
    Log::Error("prefs: " + m_db->label + ": cannot delete \"" + std::string(key) + "\": " + m_db->Error());
    return false;
}

bool PrefStore::DeleteAll() {
    StatementUse use(m_db->delAll);
    if (sqlite3_step(m_db->delAll) == SQLITE_DONE) {
        StorageSync::AfterCommit();
        return true;
    }
    Log::Error("prefs: " + m_db->label + ": cannot delete all keys: " + m_db->Error());
    return false;
}

} // namespace nudge
