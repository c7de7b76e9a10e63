#include "engine/prefs/pref_store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/internal/pref_db.h"

namespace nudge {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kPut =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRaise =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "CASE WHEN typeof(value) = 'integer' AND value > excluded.value THEN value ELSE excluded.value END";
constexpr const char* kDel = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDelAll = "DELETE FROM prefs";
// Steps of a wait for another program's lock.
constexpr int kWaitStepMs = 5;

int OnBusy(void* data, int) {
    auto& db = *static_cast<PrefStore::Db*>(data);
    if (db.waitBudgetMs <= 0) return 0;
    int step = db.waitBudgetMs < kWaitStepMs ? db.waitBudgetMs : kWaitStepMs;
    db.waitBudgetMs -= step;
    db.wait(step);
    return 1;
}

bool IsNotAStore(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The codes of a file that is there but cannot be written (or its WAL files cannot be made).
bool IsCannotWrite(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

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

// Runs a query and hands each row's first two columns (as text) to onRow.
template <typename F>
int EachRow(sqlite3* conn, const char* sql, F onRow) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    auto text = [s](int col) {
        const unsigned char* t = sqlite3_column_text(s, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) onRow(text(0), text(1));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What a look at an opened file found.
enum class Verdict {
    Store,      // our store, or an empty database that becomes one
    Damaged,    // not a database, or a damaged one: it is set aside
    Foreign,    // another program's database: it is left alone
    Unreadable, // could not be looked at (rc says why)
};

struct Examination {
    Verdict verdict = Verdict::Store;
    int rc = SQLITE_OK;
    std::string reason;
};

// Reads the file through conn without writing to it: its integrity, then whether its tables
// are ours (one "prefs" table of key and value; SQLite's own tables do not count).
Examination Examine(sqlite3* conn) {
    Examination e;
    std::string check;
    e.rc = StepText(conn, "PRAGMA quick_check", &check);
    if (IsNotAStore(e.rc)) return {Verdict::Damaged, e.rc, std::string("cannot read: ") + sqlite3_errmsg(conn)};
    if (e.rc != SQLITE_OK) return {Verdict::Unreadable, e.rc, sqlite3_errmsg(conn)};
    if (check != "ok") return {Verdict::Damaged, e.rc, "damaged: " + check};

    std::string others;
    bool hasPrefs = false;
    e.rc = EachRow(conn, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   [&](const std::string& type, const std::string& name) {
                       if (type == "table" && name == "prefs")
                           hasPrefs = true;
                       else
                           others += (others.empty() ? "" : ", ") + type + " \"" + name + "\"";
                   });
    if (e.rc != SQLITE_OK) return {Verdict::Unreadable, e.rc, sqlite3_errmsg(conn)};
    if (!others.empty()) return {Verdict::Foreign, e.rc, "it holds " + others};
    if (hasPrefs) {
        std::string columns;
        e.rc = EachRow(conn, "SELECT name, pk FROM pragma_table_info('prefs')",
                       [&](const std::string& name, const std::string& pk) {
                           columns += (columns.empty() ? "" : ",") + name + (pk == "1" ? "*" : "");
                       });
        if (e.rc != SQLITE_OK) return {Verdict::Unreadable, e.rc, sqlite3_errmsg(conn)};
        if (columns != "key*,value") return {Verdict::Foreign, e.rc, "its prefs table is not a preference table"};
    }
    std::string appId, userVersion;
    StepText(conn, "PRAGMA application_id", &appId);
    StepText(conn, "PRAGMA user_version", &userVersion);
    if ((!appId.empty() && appId != "0") || (!userVersion.empty() && userVersion != "0"))
        return {Verdict::Foreign, e.rc, "it is marked as another application's file"};
    return e;
}

struct OpenAttempt {
    std::unique_ptr<PrefStore::Db> db;
    // True when the file exists but does not hold a store we can read: it is moved aside.
    bool notAStore = false;
    // True when the file is another program's database: it is left as it is.
    bool foreign = false;
    std::string reason;
};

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
// aside, and another program's database left, exactly as it was found (the read-write open
// switches the journal to WAL, which writes the file's header). Unreadable when the file could
// not be looked at this way; the read-write open then looks again.
Examination Inspect(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0) return {};
    // Reading a WAL-mode file makes SQLite create its side files (an empty -wal, the -shm
    // index); ones made here go again, so the look leaves nothing behind.
    const bool hadShm = fs::exists(file + "-shm", ec);
    const bool hadWal = fs::exists(file + "-wal", ec);
    sqlite3* conn = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Examination e{Verdict::Unreadable, rc, "cannot open"};
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(conn, 1);
        e = Examine(conn);
    }
    sqlite3_close(conn);
    if (!hadShm) fs::remove(file + "-shm", ec);
    if (!hadWal && fs::exists(file + "-wal", ec) && fs::file_size(file + "-wal", ec) == 0)
        fs::remove(file + "-wal", ec);
    return e;
}

// A file URI for path that SQLite reads back as exactly that path.
std::string FileUri(const std::string& path, const char* query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

bool PrepareStatements(PrefStore::Db& db, int& rc) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kGet, &db.get}, {kPut, &db.put}, {kRaise, &db.raise}, {kDel, &db.del}, {kDelAll, &db.delAll}};
    for (const auto& [sql, out] : statements) {
        rc = sqlite3_prepare_v2(db.conn, sql, -1, out, nullptr);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// Opens a store that can only be read: through its WAL index when one is there, else as an
// unchanging file (a read-only folder cannot hold the index a WAL store needs).
OpenAttempt OpenReadOnly(const std::string& file, std::string why) {
    OpenAttempt a;
    std::error_code ec;
    const bool walHasData = fs::exists(file + "-wal", ec) && fs::file_size(file + "-wal", ec) > 0;
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        a.db = std::make_unique<PrefStore::Db>();
        PrefStore::Db& db = *a.db;
        db.label = file;
        db.readOnly = true;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &db.conn,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db.conn, 1);
        db.InstallBusyHandler();
        Examination e = Examine(db.conn);
        if (e.verdict == Verdict::Unreadable) continue;
        if (e.verdict != Verdict::Store) {
            a.db.reset();
            a.notAStore = e.verdict == Verdict::Damaged;
            a.foreign = e.verdict == Verdict::Foreign;
            a.reason = e.reason;
            return a;
        }
        if (!PrepareStatements(db, rc)) break; // an empty database: no table to read
        a.reason = std::move(why);
        if (std::strstr(query, "immutable") && walHasData)
            a.reason += "; the changes in its -wal file cannot be read without writing";
        return a;
    }
    a.reason = "it can only be read, and reading it failed: " + (a.db ? a.db->Error() : std::string("no store"));
    a.db.reset();
    return a;
}

OpenAttempt TryOpen(const std::string& file, bool inMemory) {
    OpenAttempt a;
    auto refuse = [&](const Examination& e) {
        a.notAStore = e.verdict == Verdict::Damaged;
        a.foreign = e.verdict == Verdict::Foreign;
        a.reason = e.reason;
        a.db.reset();
        return std::move(a);
    };
    bool examined = inMemory;
    if (!inMemory) {
        if (!HasStoreHeader(file)) return refuse({Verdict::Damaged, SQLITE_NOTADB, "no SQLite header"});
        Examination e = Inspect(file);
        if (e.verdict == Verdict::Damaged || e.verdict == Verdict::Foreign) return refuse(e);
        examined = e.verdict == Verdict::Store;
    }

    a.db = std::make_unique<PrefStore::Db>();
    PrefStore::Db& db = *a.db;
    db.label = inMemory ? std::string("in-memory preference store") : file;
    auto fail = [&](std::string what) {
        a.reason = std::move(what) + ": " + db.Error();
        a.db.reset();
        return std::move(a);
    };

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db.conn, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (!inMemory && IsCannotWrite(rc) && fs::is_regular_file(file))
            return OpenReadOnly(file, "it cannot be opened to write");
        return fail("cannot open");
    }
    sqlite3_extended_result_codes(db.conn, 1);
    db.InstallBusyHandler();

    if (!inMemory) {
        if (sqlite3_db_readonly(db.conn, "main") == 1) return OpenReadOnly(file, "the file cannot be written");
        if (!examined) {
            Examination e = Examine(db.conn);
            if (e.verdict == Verdict::Damaged || e.verdict == Verdict::Foreign) return refuse(e);
            if (IsCannotWrite(e.rc)) return OpenReadOnly(file, "its folder cannot be written");
            if (e.verdict == Verdict::Unreadable) return fail("cannot read");
        }
        std::string mode;
        rc = StepText(db.conn, "PRAGMA journal_mode=WAL", &mode);
        if (IsCannotWrite(rc)) return OpenReadOnly(file, "its folder cannot be written");
        if (rc != SQLITE_OK) return fail("cannot read");
        if (mode != "wal") {
            a.reason = "cannot switch to WAL journaling (got \"" + mode + "\")";
            a.db.reset();
            return a;
        }
        // FULL: each commit syncs the WAL, so a write that returned survives power loss too.
        rc = StepText(db.conn, "PRAGMA synchronous=FULL", nullptr);
        if (rc != SQLITE_OK) return fail("cannot set syncing");
    }
    rc = StepText(db.conn, kSchema, nullptr);
    if (IsBusy(rc)) {
        // A new store whose table another program's lock keeps us from making: nothing to read yet.
        a.reason = "another program holds the new file";
        a.db.reset();
        return a;
    }
    if (rc != SQLITE_OK) return fail("cannot create the prefs table");
    if (!PrepareStatements(db, rc)) return fail("unexpected prefs table");
    return a;
}

} // namespace

PrefStore::Db::Db() : wait([](int ms) { sqlite3_sleep(ms); }) {}

PrefStore::Db::~Db() {
    for (sqlite3_stmt* s : {get, put, raise, del, delAll}) sqlite3_finalize(s);
    sqlite3_close(conn);
}

void PrefStore::Db::InstallBusyHandler() { sqlite3_busy_handler(conn, &OnBusy, this); }

PrefStore::PrefStore(std::unique_ptr<Db> db, std::string path) : m_db(std::move(db)), m_path(std::move(path)) {}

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
    if (a.db) {
        if (a.db->readOnly)
            Log::Warning("prefs: " + path + " can only be read (" + a.reason +
                         "); settings changed in this run are kept until it ends");
        return std::unique_ptr<PrefStore>(new PrefStore(std::move(a.db), path));
    }
    if (a.foreign) {
        Log::Error("prefs: " + path + " is another program's SQLite database, not a preference store (" + a.reason +
                   "); it is left as it is and settings are kept in memory only");
        auto store = OpenInMemory();
        store->m_refusedForeign = true;
        return store;
    }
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

} // namespace nudge
