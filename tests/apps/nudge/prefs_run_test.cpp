// The player's store under stress, through the game: another program's database given as the
// store, a store in a folder that can only be read, a store another program holds locked.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/prefs/pref_store.h"
#include "tests/apps/nudge/game_run.h"

namespace nudge_test {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged for exact comparison; a file that does not exist yet reads as "",
// which lets a caller poll for it.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder below the temporary folder, removed at the end.
struct Folder {
    std::string path;
    Folder() {
        char pattern[] = "/tmp/nudge-store-XXXXXX";
        // On failure path stays empty, which the tests assert against and the destructor skips.
        if (mkdtemp(pattern)) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

TEST(PrefsRun, AnotherProgramsDatabaseAsTheStoreIsRefusedAndLeftAlone) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string file = dir.path + "/notes.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Taken after the close, so the snapshot holds everything this connection wrote.
    const std::string before = FileText(file);

    RunSpec spec{{"--fresh"}, "", "", 30};
    spec.prefsFile = file;
    spec.render = false;
    spec.expectStatus = 2;
    GameRun run = RunGame(spec);
    EXPECT_NE(run.log.find("--prefs " + file + ": not a preference store; nothing in it was changed"),
              std::string::npos)
        << run.log;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary databases.
    EXPECT_TRUE(FileText(file) == before) << "the file was changed";
    int entries = 0;
    // Each entry other than the database adds 1. The run's own log and events go to the separate
    // folder RunGame makes, so they cannot be counted here.
    for (const auto& e : fs::directory_iterator(dir.path)) entries += e.path() != file;
    EXPECT_EQ(entries, 0) << "files were made beside it";
}

TEST(PrefsRun, AStoreInAFolderThatCanOnlyBeReadKeepsThePlayersProgress) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string folder = dir.path + "/nudge";
    const std::string file = folder + "/prefs.db";
    {
        // The block ends the use of this store before the snapshot and the run.
        auto store = nudge::PrefStore::Open(file);
        store->SetInt("CompletedLevels", 3);
        store->SetInt("CurrentLevel", 3);
        store->SetInt("MusicState", 0);
    }
    const std::string before = FileText(file);
    // Root passes every permission check: the game runs as "nobody" then.
    const bool root = geteuid() == 0;
    // mkdtemp gives access to the owner alone; another user must be able to pass through to the
    // store and the run folder.
    chmod(dir.path.c_str(), 0777);
    if (root) {
        // The file then belongs to the user the game runs as, so the folder's mode is the
        // obstacle, not the file's.
        ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    }
    // No file can be created in the folder now, and SQLite needs to put its journal beside the
    // database to write.
    chmod(folder.c_str(), 0555);

    RunSpec spec{{}, "", "", 60};
    spec.prefsFile = file;
    spec.render = false;
    const std::string runFolder = dir.path + "/run";
    fs::create_directory(runFolder);
    // The event log is created by the game itself, possibly as the other user, so this folder must
    // be open to it.
    chmod(runFolder.c_str(), 0777);
    std::string cmd = GameCommand(spec, runFolder);
    // RunGame offers no place for this prefix, hence the direct use of GameCommand. It relies on
    // contentDir being empty: otherwise the command would begin with an assignment, which setpriv
    // would take for the program.
    if (root) cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd;
    int rc = std::system(cmd.c_str());
    const std::string log = FileText(runFolder + "/log.txt");
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << "\n" << log;
    EXPECT_NE(log.find("can only be read"), std::string::npos) << log;
    auto records = ReadEvents(runFolder + "/events.jsonl");
    ASSERT_FALSE(records.empty()) << log;
    ASSERT_EQ(records.back()["event"], "RunEnd");
    const auto& progress = records.back()["args"]["progress"];
    EXPECT_EQ(progress["CompletedLevels"], 3) << "read as a fresh install: " << progress.dump();
    EXPECT_EQ(progress["CurrentLevel"], 3);
    // Write permission is needed again for the folder's contents to be removed at the end.
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(FileText(file) == before) << "the store was changed";
}

TEST(PrefsRun, ALevelCompletedWhileAnotherProgramHoldsTheStoreIsKeptOnceItLetsGo) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    RunSpec spec;
    spec.prefsFile = dir.path + "/prefs.db";
    spec.args = {"--until", "OnLevelComplete"};
    spec.scriptFile = SourcePath("content/levels/level_01_basket.solution.json");
    spec.frames = 60 * 40;
    spec.render = false;
    // Creates the database before the lock is taken and stores a value that must survive the run.
    nudge::PrefStore::Open(spec.prefsFile)->SetInt("MusicState", 0);
    const std::string events = dir.path + "/events.jsonl";

    // Another connection holds the write lock for the whole run and lets go only once the run's
    // last record is written, while the game is closing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(spec.prefsFile.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and leave
    // the game free to save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // gameEnded is atomic because both threads use it during the run. sawRunEnd can be a plain
    // bool: only the holder touches it until the join.
    std::atomic<bool> gameEnded{false};
    bool sawRunEnd = false;
    std::thread holder([&] {
        // Seeing the last record is the expected way out; gameEnded stops the loop when the game
        // exits without writing one, so the join cannot hang.
        while (!gameEnded && !sawRunEnd) {
            sawRunEnd = FileText(events).find("\"RunEnd\"") != std::string::npos;
            if (!sawRunEnd) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Nothing was changed in this transaction, so the commit merely releases the lock.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // The holder has to know the event log's path while the game runs, whereas RunGame reveals its
    // folder only after the program has ended.
    const std::string cmd = GameCommand(spec, dir.path);
    const int rc = std::system(cmd.c_str());
    gameEnded = true;
    holder.join();
    sqlite3_close(other);

    const std::string log = FileText(dir.path + "/log.txt");
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << "\n" << log;
    EXPECT_TRUE(sawRunEnd) << "the lock was held to the end of the run";
    auto records = ReadEvents(events);
    int complete = -1;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].value("event", "") == "OnLevelComplete") complete = int(i);
    ASSERT_GE(complete, 0) << log;
    // The completion waited in memory behind the frames and reached the file at the end.
    EXPECT_NE(log.find("another program holds the file; changes wait in memory"), std::string::npos) << log;
    // This is the progress the game reported; the reopened store below shows what actually reached
    // the file.
    EXPECT_EQ(records.back()["args"]["progress"]["CompletedLevels"], 1);
    auto store = nudge::PrefStore::Open(spec.prefsFile);
    EXPECT_EQ(store->GetInt("CompletedLevels"), 1) << log;
    EXPECT_EQ(store->GetInt("CurrentLevel"), 1);
    // The default 1 differs from the stored 0, so a lost entry would fail here.
    EXPECT_EQ(store->GetInt("MusicState", 1), 0);
}

} // namespace
} // namespace nudge_test
