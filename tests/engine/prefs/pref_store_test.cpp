/*
 * Exercises the preference store through its public calls, from single values up to the
 * process-wide Prefs facade. The type, key and delete checks run twice, against a file and against
 * memory, so that both kinds of store behave alike. The remaining store tests work on real files:
 * reopening, two stores on one file, damaged or unusable files, and how the path is chosen. Each
 * test gets its own folder from the fixture and opens stores itself, often closing one before a
 * second reads the file. A LogCapture has to exist before the call whose lines it counts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scoped_prefs.h"
#include "tests/engine/prefs/store_file_test.h"

using namespace nudge;
namespace fs = std::filesystem;

namespace {

using test::ReadFile;
using test::WriteFile;

// The names come back in no particular order, so callers match files by content or count rather
// than by position.
std::vector<fs::path> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

// The same checks against a file store and an in-memory one.
class PrefStoreTypesTest : public test::StoreFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // An ASSERT inside the base SetUp leaves just that function. Without this wrapper the
        // setup would go on with an empty path.
        ASSERT_NO_FATAL_FAILURE(StoreFileTest::SetUp());
        m_store = GetParam() ? PrefStore::OpenInMemory() : PrefStore::Open(file);
        // Open falls back to memory when it can't use a file. Without this check the File run
        // could pass while testing the memory store a second time.
        ASSERT_EQ(m_store->InMemory(), GetParam());
    }
    // Being a member of the derived class, the store is destroyed before the base's folder, so the
    // file is closed before it is removed.
    std::unique_ptr<PrefStore> m_store;
};

class PrefStoreTest : public test::StoreFileTest {};
class PrefsTest : public test::StoreFileTest {};

TEST_P(PrefStoreTypesTest, EachTypeRoundTripsAndOtherTypesReadAsTheDefault) {
    PrefStore& s = *m_store;
    EXPECT_FALSE(s.HasKey("n"));
    EXPECT_EQ(s.GetInt("n", 42), 42);

    const int ints[] = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : ints) {
        ASSERT_TRUE(s.SetInt("n", v));
        EXPECT_EQ(s.GetInt("n", 5), v);
    }
    // 0.1 has no exact binary form, so the exact comparison below would show a trip through
    // rounded text.
    ASSERT_TRUE(s.SetFloat("f", 0.1f));
    EXPECT_EQ(s.GetFloat("f"), 0.1f) << "a float comes back bit for bit";
    ASSERT_TRUE(s.SetFloat("f", -std::numeric_limits<float>::infinity()));
    EXPECT_EQ(s.GetFloat("f"), -std::numeric_limits<float>::infinity());
    // An SQLite column with numeric affinity would turn 3.0 into the integer 3, and the int read
    // below would then give 3 instead of -9.
    ASSERT_TRUE(s.SetFloat("whole", 3.0f));
    EXPECT_EQ(s.GetFloat("whole"), 3.0f);
    EXPECT_EQ(s.GetInt("whole", -9), -9) << "a float that happens to be whole is still a float";

    // The length 10 is given because the constructor would otherwise stop at the NUL. The last
    // text is larger than SQLite's largest page, 65536 bytes, so it has to spill over several.
    const std::string texts[] = {"", "plain", std::string("nul\0inside", 10), "日本語 🎉", std::string(100000, 'x')};
    for (const auto& t : texts) {
        ASSERT_TRUE(s.SetString("t", t));
        EXPECT_EQ(s.GetString("t", "default"), t);
    }

    // Reading a key as another type gives the default; writing another type replaces the value.
    EXPECT_EQ(s.GetInt("t", 11), 11);
    EXPECT_EQ(s.GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("n", "d"), "d");
    ASSERT_TRUE(s.SetInt("t", 3));
    EXPECT_EQ(s.GetInt("t"), 3);
    EXPECT_EQ(s.GetString("t", "gone"), "gone");

    LogCapture log;
    // SQLite stores a bound NaN as NULL, which would not read back as a float, so the store has to
    // turn it down before writing.
    EXPECT_FALSE(s.SetFloat("f", std::nanf("")));
    EXPECT_TRUE(log.Contains("NaN"));
    EXPECT_EQ(s.GetFloat("f"), -std::numeric_limits<float>::infinity()) << "a refused write keeps the old value";
}

TEST_P(PrefStoreTypesTest, KeysAreDataNeverSql) {
    PrefStore& s = *m_store;
    const std::string keys[] = {"",    "'", "a'; DROP TABLE prefs; --", "\"quoted\"", "%_*", std::string("k\0z", 3),
                                "Ключ"};
    int i = 0;
    // All keys are written, with the values 1 to 7, before any is read. Two keys that ended up as
    // one would show as a wrong number in the second loop.
    for (const auto& k : keys) ASSERT_TRUE(s.SetInt(k, ++i)) << k;
    i = 0;
    for (const auto& k : keys) EXPECT_EQ(s.GetInt(k, -1), ++i) << k;
    EXPECT_FALSE(s.HasKey("k")) << "a key with a NUL byte is not cut short";
    EXPECT_FALSE(s.HasKey("%")) << "no pattern matching";
}

TEST_P(PrefStoreTypesTest, DeleteKeyAndDeleteAll) {
    PrefStore& s = *m_store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "3");
    EXPECT_TRUE(s.DeleteKey("a"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    EXPECT_TRUE(s.DeleteKey("a")) << "deleting an absent key is fine";
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("a", 4);
    EXPECT_EQ(s.GetInt("a"), 4) << "usable after DeleteAll";
}

// The parameter is true for the memory store, and the name function puts File or Memory at the end
// of each test's name.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefStoreTypesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Memory" : "File"; });

TEST_F(PrefStoreTest, ValuesSurviveReopeningAndFoldersAreCreated) {
    const std::string deep = dir.File("deep/er/prefs.db");
    {
        // The block closes this store first, so the values below come from the file and not from a
        // connection that is still open.
        auto s = PrefStore::Open(deep);
        ASSERT_FALSE(s->InMemory());
        EXPECT_EQ(s->Path(), deep);
        s->SetInt("SoundState", 0);
        s->SetString("name", "Ada");
        s->SetInt("gone", 1);
        s->DeleteKey("gone");
    }
    auto s = PrefStore::Open(deep);
    // The default 1 differs from the stored 0, so a lost value can't pass for a kept one.
    EXPECT_EQ(s->GetInt("SoundState", 1), 0);
    EXPECT_EQ(s->GetString("name"), "Ada");
    EXPECT_FALSE(s->HasKey("gone"));
}

TEST_F(PrefStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    auto a = PrefStore::Open(file);
    auto b = PrefStore::Open(file);
    a->SetInt("x", 1);
    // Reads have to go to the file each time. A store that kept values from when it opened, or
    // from its own last write, would miss the other's change here or two lines down.
    EXPECT_EQ(b->GetInt("x"), 1);
    b->SetInt("x", 2);
    EXPECT_EQ(a->GetInt("x"), 2);
}

TEST_F(PrefStoreTest, AFileThatIsNotAStoreIsReportedMovedAsideAndReplacedByDefaults) {
    // Garbage of several shapes: short text, a long binary run, a real header over damaged pages.
    std::string header = std::string("SQLite format 3") + '\0';
    // The header is SQLite's 16-byte signature. The NUL is added by hand because a string built
    // from the literal alone leaves it out.
    std::string damaged = header + std::string(4096 * 3, '\x5a');
    const std::string garbages[] = {"not a database", std::string(9000, '\xff'), damaged};
    std::vector<std::string> asideNames;
    for (const auto& garbage : garbages) {
        SCOPED_TRACE(garbage.substr(0, 16));
        WriteFile(file, garbage);
        // A WAL left under the old name would sit beside the fresh store made at the same path, so
        // it has to move away with the damaged file.
        WriteFile(file + "-wal", "stale wal");
        LogCapture log;
        auto s = PrefStore::Open(file);
        // An ASSERT, because the next line takes the first log entry and needs one to be there.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(file), std::string::npos) << line;
        EXPECT_NE(line.find("not a readable preference store"), std::string::npos) << line;

        ASSERT_FALSE(s->InMemory()) << "a fresh store takes the file's place";
        EXPECT_FALSE(s->HasKey("anything"));
        EXPECT_TRUE(s->SetInt("CurrentLevel", 3));

        // The old file is kept, byte for byte, under a timestamped name the log line gives.
        asideNames.clear();
        // Files set aside in earlier rounds are still in the folder, so this round's is found by
        // comparing contents.
        for (const auto& p : FilesStartingWith(dir.Path(), "prefs.db.corrupt-"))
            if (p.string().find("-wal") == std::string::npos) asideNames.push_back(p.string());
        bool found = false;
        for (const auto& p : asideNames)
            if (ReadFile(p) == garbage) {
                found = true;
                EXPECT_NE(line.find(p), std::string::npos) << line;
                // The WAL goes along with its file. (Behind a real header SQLite itself drops a
                // WAL that holds no frames, so only the headerless cases keep it verbatim.)
                if (garbage != damaged) {
                    EXPECT_EQ(ReadFile(p + "-wal"), "stale wal");
                }
            }
        EXPECT_TRUE(found);
        // Closed before the reopen, so the 3 read below has really reached the file.
        s.reset();
        EXPECT_EQ(PrefStore::Open(file)->GetInt("CurrentLevel"), 3);
        // Clears the store and its side files so the next round starts from its own garbage alone.
        fs::remove(file);
        fs::remove(file + "-wal");
        fs::remove(file + "-shm");
    }
    // Three corruptions within seconds: three distinct names, none overwritten.
    EXPECT_EQ(asideNames.size(), 3u);
    const std::string name = fs::path(asideNames[0]).filename().string();
    // prefs.db.corrupt-YYYYMMDD-HHMMSS (plus -N when that name was taken).
    EXPECT_GE(name.size(), std::string("prefs.db.corrupt-20261223-011502").size()) << name;
}

TEST_F(PrefStoreTest, ADamagedStoreIsSetAsideExactlyAsItWasFound) {
    // A store in rollback-journal mode (as another tool or an older copy may leave it) whose
    // later pages are damaged: nothing may be written to it before it is set aside.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string sql =
        "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; "
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    // 200 rows of over 100 bytes each come to more than 20,000 bytes, well past the 8 KiB required
    // below.
    for (int i = 0; i < 200; ++i)
        sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', '" + std::string(100, 'v') + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8u * 1024u);
    // With 1024-byte pages, bytes 3072 to 6143 are pages 4 to 6. Page 1, with the file header and
    // the schema, stays whole, so the damage isn't visible from the start of the file.
    for (size_t i = 3 * 1024; i < 6 * 1024; ++i) bytes[i] = char(0xA5);
    WriteFile(file, bytes);

    LogCapture log;
    auto s = PrefStore::Open(file);
    EXPECT_TRUE(log.Contains("not a readable preference store"));
    auto aside = FilesStartingWith(dir.Path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure prints the short message rather than two
    // binary files.
    EXPECT_TRUE(ReadFile(aside[0].string()) == bytes) << "the kept copy differs from the damaged file";
    EXPECT_FALSE(s->InMemory());
}

TEST_F(PrefStoreTest, AFileThatCannotBeOpenedFallsBackToMemoryAndIsLeftAlone) {
    // A folder where the file should be.
    fs::create_directory(file);
    LogCapture log;
    auto s = PrefStore::Open(file);
    EXPECT_TRUE(s->InMemory());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.db.corrupt-").empty()) << "only unreadable stores move aside";
    // The memory store still takes changes for this run, so the caller needs no special case.
    EXPECT_TRUE(s->SetInt("x", 1));
    EXPECT_EQ(s->GetInt("x"), 1);
}

// A non-empty override comes first, then an absolute XDG_DATA_HOME, then HOME. With none of them
// the result is empty, and Open turns an empty path into a memory store.
TEST_F(PrefStoreTest, PathResolution) {
    struct Case {
        const char* nudgePrefs;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/t/p.db", "/x", "/h", "/t/p.db"},                       // the test override wins
        {"rel/p.db", nullptr, "/h", "rel/p.db"},                  // taken as given
        {"", "/x", "/h", "/x/nudge/prefs.db"},                    // empty counts as unset
        {nullptr, "/x/", "/h", "/x/nudge/prefs.db"},              // trailing slash
        {nullptr, "", "/h", "/h/.local/share/nudge/prefs.db"},    // empty XDG_DATA_HOME
        {nullptr, "rel", "/h", "/h/.local/share/nudge/prefs.db"}, // relative XDG_DATA_HOME is ignored
        {nullptr, nullptr, "/h", "/h/.local/share/nudge/prefs.db"},
        {nullptr, "/x", nullptr, "/x/nudge/prefs.db"},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        // Null and empty are separate inputs here, so the message prints null as (unset) to tell
        // them apart.
        EXPECT_EQ(PrefStore::ResolvePath(c.nudgePrefs, c.xdg, c.home), c.expected)
            << (c.nudgePrefs ? c.nudgePrefs : "(unset)") << " | " << (c.xdg ? c.xdg : "(unset)") << " | "
            << (c.home ? c.home : "(unset)");
    }
}

TEST_F(PrefStoreTest, DefaultPathReadsTheEnvironment) {
    const char* saved = std::getenv("NUDGE_PREFS");
    // Copied at once, because changing the environment may invalidate the pointer getenv returned.
    // After that the pointer serves just to tell whether the variable was set.
    std::string keep = saved ? saved : "";
    setenv("NUDGE_PREFS", "/somewhere/p.db", 1);
    EXPECT_EQ(PrefStore::DefaultPath(), "/somewhere/p.db");
    unsetenv("NUDGE_PREFS");
    // The expected path is worked out from the machine's own variables, so the test doesn't depend
    // on where it runs.
    EXPECT_EQ(PrefStore::DefaultPath(),
              PrefStore::ResolvePath(nullptr, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    if (saved) setenv("NUDGE_PREFS", keep.c_str(), 1);
}

TEST_F(PrefStoreTest, AnEmptyPathGivesAMemoryStore) {
    LogCapture log;
    auto s = PrefStore::Open("");
    EXPECT_TRUE(s->InMemory());
    // Having no path is logged as a warning, while a path that can't be opened is logged as an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(PrefsTest, WithoutAStoreTheFacadeUsesMemoryAndScopesRestore) {
    ScopedPrefs outer;
    EXPECT_TRUE(Prefs::Current().InMemory());
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 0.5f);
    Prefs::SetString("c", "x");
    {
        ScopedPrefs inner;
        EXPECT_FALSE(Prefs::HasKey("a")) << "each scope starts empty";
        Prefs::SetInt("a", 2);
    }
    // The inner scope set a to 2 in its own store; once it ends, the outer store and its 1 are
    // current again.
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(Prefs::GetFloat("b"), 0.5f);
    EXPECT_EQ(Prefs::GetString("c"), "x");
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, OpenFileMakesTheFileStoreCurrent) {
    ScopedPrefs scope;
    Prefs::OpenFile(file);
    EXPECT_EQ(Prefs::Current().Path(), file);
    Prefs::SetInt("MusicState", 0);
    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("MusicState")) << "back to a fresh memory store";
    // The facade has let go of the file, but the 0 written through it is there for a store opened
    // directly.
    EXPECT_EQ(PrefStore::Open(file)->GetInt("MusicState", 1), 0);
}

} // namespace
