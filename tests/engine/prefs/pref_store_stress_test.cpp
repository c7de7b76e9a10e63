// The store under stress: another program's database, a file that can only be read, a file
// locked by another connection.

#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/pending_writes.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/store_file_test.h"

using namespace nudge;
namespace fs = std::filesystem;

namespace {

using test::ReadFile;

class PrefStoreStressTest : public test::StoreFileTest {};

// ASSERT_EQ leaves only this helper when it fails: the calling test is marked as failed but runs
// on with its next line.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
}

// A database made by another program, through SQLite itself.
void MakeDatabase(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    // Closing the last connection folds a WAL into the database and removes the side files. In the
    // journal_mode=WAL case this leaves their.db alone in its folder, which the directory check in
    // the test relies on.
    sqlite3_close(db);
}

// The int another connection reads under key (-1 when absent).
int OtherReads(const std::string& file, const std::string& key) {
    // A fresh read-only connection sees just what has been committed to the file, so changes a
    // store still holds in memory don't show here. A stored -1 would look the same as an absent
    // key, so the tests keep to other values.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    int v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

TEST_F(PrefStoreStressTest, AnotherProgramsDatabaseIsRefusedAndLeftByteForByte) {
    // Each case differs from a store in some way. The third has a prefs table of the right shape
    // but a second table beside it; the fourth lacks WITHOUT ROWID and adds an index; the last two
    // hold no table, just a non-zero number in the file header.
    const char* cases[] = {
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('keep me');",
        "CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3);",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; CREATE TABLE other (x);",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value); CREATE INDEX v ON prefs(value);",
        "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);",
        "PRAGMA user_version=3;",
        "PRAGMA application_id=1234;",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        // A folder for each case, so that the listing at the end can be compared with exactly one
        // name.
        test::TempDir theirs;
        ASSERT_TRUE(theirs.Ok());
        const std::string other = theirs.File("their.db");
        MakeDatabase(other, sql);
        const std::string before = ReadFile(other);
        {
            // The store and the log capture end with this block, so the comparison below also
            // covers whatever closing the store does to the file.
            LogCapture log;
            auto s = PrefStore::Open(other);
            EXPECT_TRUE(s->RefusedForeignFile());
            EXPECT_TRUE(s->InMemory());
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("another program's SQLite database")) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains(other));
            // The change goes to memory. It must not reach the other program's file, either now or
            // when the store closes.
            s->SetInt("CompletedLevels", 4);
        }
        EXPECT_TRUE(ReadFile(other) == before) << "the file was changed";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(theirs.Path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"their.db"}) << "nothing is made or moved beside it";
    }

    // An SQLite file with nothing in it yet becomes a store.
    const std::string empty = dir.File("empty.db");
    // Unlike the refused cases, this file has no table and neither user_version nor application_id
    // set.
    MakeDatabase(empty, "PRAGMA page_size=4096; VACUUM;");
    auto s = PrefStore::Open(empty);
    EXPECT_FALSE(s->RefusedForeignFile());
    EXPECT_FALSE(s->InMemory());
}

// Runs body in a child process as a user the file permissions hold back (root passes every
// permission check, so a root test run drops to "nobody"). Returns body's failure text, "" on success.
std::string AsUnprivileged(const std::function<std::string()>& body) {
    int out[2];
    // Test failures recorded in a child process are lost with it, so the result comes back to the
    // parent as text through this pipe.
    if (pipe(out) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string failure;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups or group id.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            failure = "cannot drop to an unprivileged user";
        if (failure.empty()) failure = body();
        ssize_t written = write(out[1], failure.data(), failure.size());
        (void)written;
        // _exit ends the child here, without running the exit handlers or flushing the stdio
        // buffers it copied from the parent, and without going on into the remaining tests.
        _exit(0);
    }
    // The parent's copy of the write end has to go, or the read loop would never see the end of
    // the stream.
    close(out[1]);
    std::string failure;
    char buf[512];
    // Reading comes before waitpid. A child with more text than the pipe can hold blocks in write
    // until someone reads, and waiting for it first would hang both.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) failure.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that crashed may have written nothing, and an empty text alone would pass for
    // success.
    if (!WIFEXITED(status)) return "the child process ended abnormally\n" + failure;
    return failure;
}

TEST_F(PrefStoreStressTest, AStoreThatCanOnlyBeReadIsReadAndKeepsThisRunsChangesInMemory) {
    struct Case {
        const char* name;
        bool folderReadOnly;
    };
    for (const Case c : {Case{"read-only folder", true}, Case{"read-only file", false}}) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        ASSERT_TRUE(caseDir.Ok());
        const std::string folder = caseDir.File("nudge");
        const std::string store = folder + "/prefs.db";
        {
            // This first store is closed at the end of the block, so the bytes kept in "before"
            // are taken with no connection open.
            auto s = PrefStore::Open(store);
            ASSERT_FALSE(s->InMemory());
            s->SetInt("CompletedLevels", 7);
            s->SetString("GroupName", "b");
        }
        const std::string before = ReadFile(store);
        // Other users need search permission on the outer folder to reach the store inside it.
        chmod(caseDir.Path().c_str(), 0755);
        if (c.folderReadOnly) {
            // The file itself may be written; the folder cannot take the WAL's side files.
            if (geteuid() == 0) {
                // 65534 is the id the child drops to, so the child owns the file and just the
                // folder holds it back. A test run without root owns the file already.
                ASSERT_EQ(chown(store.c_str(), 65534, 65534), 0);
            }
            chmod(folder.c_str(), 0555);
        } else {
            // The opposite case: side files could be made in the folder, but the store itself
            // refuses writes.
            chmod(folder.c_str(), 0777);
            chmod(store.c_str(), 0444);
        }
        // The checks collect text instead of using EXPECT, since this body runs in the child. A
        // store opened in memory returns at once, because the values checked after it could not be
        // there.
        std::string failure = AsUnprivileged([&]() -> std::string {
            std::string f;
            LogCapture log;
            auto s = PrefStore::Open(store);
            if (s->InMemory()) return "opened in memory, as a fresh install";
            if (!s->ReadOnly()) f += "not marked read-only; ";
            if (!log.Contains("can only be read")) f += "no warning; ";
            if (log.Count(LogLevel::Error) != 0) f += "an error was logged: " + log.Lines()[0].text + "; ";
            if (s->GetInt("CompletedLevels") != 7)
                f += "CompletedLevels reads " + std::to_string(s->GetInt("CompletedLevels")) + "; ";
            if (s->GetString("GroupName") != "b") f += "GroupName reads \"" + s->GetString("GroupName") + "\"; ";
            // The set reports success although the file can't take it: the change is held in
            // memory, reads back as 8 and counts as the one waiting change.
            if (!s->SetInt("CompletedLevels", 8) || s->GetInt("CompletedLevels") != 8)
                f += "a change of this run does not read back; ";
            if (s->WaitingChanges() != 1) f += "waiting changes: " + std::to_string(s->WaitingChanges()) + "; ";
            return f;
        });
        EXPECT_EQ(failure, "");
        // Removing a folder's entries needs write permission on it, so that is given back before
        // the temporary folder goes.
        chmod(folder.c_str(), 0755);
        EXPECT_TRUE(ReadFile(store) == before) << "the store was changed";
    }
}

// A second connection holding the write lock, as another copy of the game or a tool would.
class LockHolder {
public:
    explicit LockHolder(const std::string& file) {
        sqlite3_open(file.c_str(), &m_db);
        // BEGIN IMMEDIATE takes the write lock at once rather than at the first write. Readers are
        // still let in, which OtherReads depends on.
        Exec(m_db, "BEGIN IMMEDIATE");
    }
    ~LockHolder() {
        Release();
        sqlite3_close(m_db);
    }
    // Runs inside the open transaction, so other connections see the change after Release commits
    // it.
    void Run(const std::string& sql) { Exec(m_db, sql); }
    void Release() {
        // A second COMMIT would fail with no transaction open. The flag lets a test release early
        // and the destructor call Release again.
        if (m_held) Exec(m_db, "COMMIT");
        m_held = false;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = true;
};

TEST_F(PrefStoreStressTest, ALockedFileNeverMakesACallWaitAndItsChangesLandOnceItIsFree) {
    auto s = PrefStore::Open(file);
    ASSERT_FALSE(s->InMemory());
    // These two values reach the file before the lock is taken; the later checks compare against
    // them.
    s->SetInt("CompletedLevels", 3);
    s->SetString("Drop", "x");
    int waits = 0;
    LockHolder other(file);
    std::function<void()> onWait;
    // The hook takes the place of the store's own waiting, so the test can count waits and choose
    // when the lock goes. onWait is still empty here and is filled in before the flush.
    s->SetWaitFunction([&](int ms) {
        EXPECT_GT(ms, 0);
        ++waits;
        if (onWait) onWait();
    });

    LogCapture log;
    EXPECT_TRUE(s->SetInt("CurrentLevel", 4));
    EXPECT_TRUE(s->RaiseInt("CompletedLevels", 4));
    EXPECT_TRUE(s->SetString("GroupName", "b"));
    EXPECT_TRUE(s->DeleteKey("Drop"));
    EXPECT_TRUE(s->SetInt("CurrentLevel", 5)) << "a second change of a key replaces its first";
    EXPECT_FALSE(s->WriteWaiting());
    EXPECT_EQ(waits, 0) << "a call during play waited for the lock";
    // Five changes on four keys: CurrentLevel was set to 4 and then 5, which leaves one entry.
    EXPECT_EQ(s->WaitingChanges(), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning for the whole lock";
    EXPECT_TRUE(log.Contains("another program holds the file"));

    // This store reads its own changes; the file does not have them yet.
    EXPECT_EQ(s->GetInt("CurrentLevel"), 5);
    EXPECT_EQ(s->GetInt("CompletedLevels"), 4);
    EXPECT_EQ(s->GetString("GroupName"), "b");
    EXPECT_FALSE(s->HasKey("Drop"));
    EXPECT_EQ(OtherReads(file, "CompletedLevels"), 3);

    // Meanwhile the other copy got further; a raise never takes progress back.
    other.Run("UPDATE prefs SET value = 9 WHERE key = 'CompletedLevels'");
    // Closing waits: the lock goes on the third wait and everything lands at once.
    onWait = [&] {
        if (waits == 3) other.Release();
    };
    EXPECT_TRUE(s->FlushWaiting(PrefStore::kCloseWaitMs));
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(s->WaitingChanges(), 0);
    EXPECT_EQ(OtherReads(file, "CurrentLevel"), 5);
    // The waiting raise to 4 met the 9 committed by the other connection and kept the larger. A
    // plain set would have put the level back to 4.
    EXPECT_EQ(OtherReads(file, "CompletedLevels"), 9);
    EXPECT_EQ(OtherReads(file, "Drop"), -1);
    EXPECT_EQ(s->GetString("GroupName"), "b");
    s.reset();
    EXPECT_EQ(PrefStore::Open(file)->GetString("GroupName"), "b");
}

TEST_F(PrefStoreStressTest, ChangesStillWaitingWhenTheStoreClosesWaitForTheLockThenLand) {
    auto s = PrefStore::Open(file);
    s->SetInt("x", 1);
    {
        LockHolder other(file);
        s->SetInt("x", 2);
        // Drops the waiting x = 2 and also has to remove the x = 1 already in the file; y is set
        // afterwards and must survive.
        s->DeleteAll();
        s->SetInt("y", 3);
        EXPECT_FALSE(s->HasKey("x"));
        int waits = 0;
        s->SetWaitFunction([&](int) {
            if (++waits == 2) other.Release();
        });
        // Destroying the store is what flushes here. It calls the wait function, so waits and the
        // lock holder have to outlive it.
        s.reset();
        EXPECT_EQ(waits, 2);
    }
    EXPECT_EQ(OtherReads(file, "x"), -1);
    EXPECT_EQ(OtherReads(file, "y"), 3);

    // A lock that outlasts the wait: the loss is reported, not hidden.
    s = PrefStore::Open(file);
    LockHolder other(file);
    s->SetInt("y", 4);
    int waited = 0;
    s->SetWaitFunction([&](int ms) { waited += ms; });
    LogCapture log;
    s.reset();
    // The lock is held throughout, so the waits asked for must add up to exactly the closing
    // limit.
    EXPECT_EQ(waited, PrefStore::kCloseWaitMs);
    EXPECT_TRUE(log.Contains("could not be written")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

TEST(PendingWritesTest, ChangesFoldPerKeyAndReadThroughOverTheFile) {
    using Kind = PendingWrites::Kind;
    PendingWrites p;
    // Resolve takes a function that reads the file's value rather than the value itself; these two
    // stand in for a key that is present and one that is absent.
    auto fileHolds = [](PrefValue v) { return [v]() -> std::optional<PrefValue> { return v; }; };
    auto fileLacks = []() -> std::optional<PrefValue> { return std::nullopt; };
    p.Add({Kind::Raise, "n", std::int64_t(5)});
    EXPECT_EQ(p.Resolve("n", fileHolds(std::int64_t(9))), PrefValue(std::int64_t(9)));
    EXPECT_EQ(p.Resolve("n", fileHolds(std::int64_t(2))), PrefValue(std::int64_t(5)));
    // Text can't be compared with a number, so the raise takes its place.
    EXPECT_EQ(p.Resolve("n", fileHolds(std::string("t"))), PrefValue(std::int64_t(5)));
    EXPECT_EQ(p.Resolve("n", fileLacks), PrefValue(std::int64_t(5)));
    p.Add({Kind::Raise, "n", std::int64_t(3)});
    EXPECT_EQ(p.Resolve("n", fileLacks), PrefValue(std::int64_t(5))) << "raises keep the larger";
    // The set replaces the waiting raise, and the raise to 2 then folds into it as a set of 2.
    // That is why the file's 100 loses below, where a raise would have kept it.
    p.Add({Kind::Set, "n", std::int64_t(1)});
    p.Add({Kind::Raise, "n", std::int64_t(2)});
    EXPECT_EQ(p.Size(), 1u);
    EXPECT_EQ(p.Resolve("n", fileHolds(std::int64_t(100))), PrefValue(std::int64_t(2)))
        << "a set decides over the file";
    p.Add({Kind::Delete, "m", {}});
    EXPECT_EQ(p.Resolve("m", fileHolds(std::int64_t(1))), std::nullopt);
    EXPECT_EQ(p.Resolve("other", fileHolds(std::int64_t(1))), PrefValue(std::int64_t(1)));
    p.Add({Kind::DeleteAll, "", {}});
    p.Add({Kind::Raise, "n", std::int64_t(7)});
    // The two entries are the delete-all itself and the raise of n that came after it.
    EXPECT_EQ(p.Size(), 2u) << "a delete-all drops everything before it";
    EXPECT_EQ(p.Resolve("other", fileHolds(std::int64_t(1))), std::nullopt);
    // After a delete-all the file's 100 counts as gone, so the raise starts from nothing and gives
    // 7.
    EXPECT_EQ(p.Resolve("n", fileHolds(std::int64_t(100))), PrefValue(std::int64_t(7)));
}

} // namespace
