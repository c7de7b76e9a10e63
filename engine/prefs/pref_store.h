#pragma once
// The player's preference store: string keys to int, float or text values, kept in an SQLite
// file. Every write is on disk when it returns (unless another program holds the file), and a
// killed process never damages the file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nudge {

/// One preference store, on a file or in memory. Main thread only.
///
/// Each key holds one value of one type; reading it as another type gives the default.
/// Writes are single autocommit transactions in WAL mode with full syncing, so a write that
/// returned survives a crash or power loss (about 0.2-0.3 ms each on a desktop disk).
///
/// No call made during play ever waits for another program: a write that finds the file locked
/// is kept in memory (reads see it at once) and written with the next write, WriteWaiting() or
/// FlushWaiting(); closing the store waits up to kCloseWaitMs for the lock to go.
class PrefStore {
public:
    /// How long closing a store (or the game's end of a run) waits for another program's lock.
    static constexpr int kCloseWaitMs = 2000;
    /// Sleeps the given milliseconds; how the store waits for a lock (tests count the waits).
    using WaitFunction = std::function<void(int milliseconds)>;

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Opens or creates the store at path (its folders are created too). Never fails: a file
    /// that is not a readable store is reported, moved aside as "<path>.corrupt-YYYYMMDD-HHMMSS"
    /// and replaced by an empty store; a store that can only be read (a read-only folder or
    /// file) is read, and changes made then last as long as the object; another program's SQLite
    /// database is refused (RefusedForeignFile) and left exactly as it is; a file that cannot be
    /// opened at all is reported. The last two give an in-memory store, as does an empty path.
    static std::unique_ptr<PrefStore> Open(const std::string& path);
    /// An empty store that lives only as long as the object (tests, fallbacks).
    static std::unique_ptr<PrefStore> OpenInMemory();

    /// Where the game keeps its store: $NUDGE_PREFS when set, else $XDG_DATA_HOME/nudge/prefs.db,
    /// else ~/.local/share/nudge/prefs.db; "" when none of them can be known.
    static std::string DefaultPath();
    /// The rule of DefaultPath with the environment passed in (null or "" = unset).
    /// A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::string ResolvePath(const char* nudgePrefs, const char* xdgDataHome, const char* home);

    /// File of the store; "" for an in-memory store.
    const std::string& Path() const { return m_path; }
    bool InMemory() const { return m_path.empty(); }
    /// True when the file can only be read: changes are kept in memory until the store closes.
    bool ReadOnly() const;
    /// True when the asked file is an SQLite database of another program, left untouched: this
    /// store lives in memory.
    bool RefusedForeignFile() const { return m_refusedForeign; }

    /// The int under key, or defaultValue when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The float under key, or defaultValue when absent or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The text under key, or defaultValue when absent or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores value under key (replacing any value of any type). False, with an error logged,
    /// when the write did not reach the store.
    bool SetInt(std::string_view key, int value);
    /// As SetInt. NaN is refused (SQLite cannot keep it) with a warning.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    /// Stores value under key unless the key already holds a larger int, judged when the write
    /// reaches the file: a count that never goes down, even past another copy of the game.
    bool RaiseInt(std::string_view key, int value);

    /// True when key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes key; deleting an absent key is not an error.
    bool DeleteKey(std::string_view key);
    /// Removes every key.
    bool DeleteAll();

    /// Changes that wait in memory for the file (locked by another program, or read-only).
    int WaitingChanges() const;
    /// Writes the waiting changes if the file is free, without waiting. True when none wait.
    bool WriteWaiting();
    /// As WriteWaiting, waiting up to waitMs (through the wait function) for a lock to go.
    bool FlushWaiting(int waitMs);
    /// Replaces how the store sleeps while FlushWaiting waits for a lock.
    void SetWaitFunction(WaitFunction wait);

    /// Connection state, defined where the store is implemented.
    struct Db;

private:
    PrefStore(std::unique_ptr<Db> db, std::string path);

    std::unique_ptr<Db> m_db;
    std::string m_path;
    bool m_refusedForeign = false;
};

} // namespace nudge
