#pragma once
// The connection behind a PrefStore, shared by the file that opens a store and the one that
// reads and writes it.

#include <sqlite3.h>

#include <string>

#include "engine/prefs/pending_writes.h"
#include "engine/prefs/pref_store.h"

namespace nudge {

// One connection, its prepared statements and the changes waiting for its file. Keys and values
// only ever travel as bound parameters; no SQL text is built from them.
struct PrefStore::Db {
    sqlite3* conn = nullptr;
    std::string label;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* raise = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;

    // The file can only be read: every change waits in memory.
    bool readOnly = false;
    PendingWrites pending;
    // Milliseconds a lock may still be waited for; 0 during play, so no call ever waits.
    int waitBudgetMs = 0;
    PrefStore::WaitFunction wait;
    // A lock or a failed write was reported; quiet until the changes land.
    bool writeTroubleReported = false;
    // A failed read was reported; quiet until a read works again.
    bool readTroubleReported = false;

    Db();
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    std::string Error() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }
    // Makes the connection wait for another program's lock only while waitBudgetMs lasts.
    void InstallBusyHandler();
};

// True for the codes of a file locked by another connection.
inline bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace nudge
