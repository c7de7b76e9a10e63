#pragma once
// The player's preference store: string keys to int, float or text values, kept in an SQLite
// file. Every write is on disk when it returns, and a killed process never damages the file.

#include <memory>
#include <string>
#include <string_view>

namespace nudge {

/// One preference store, on a file or in memory. Main thread only.
///
/// Each key holds one value of one type; reading it as another type gives the default.
/// Writes are single autocommit transactions in WAL mode with full syncing, so a write that
/// returned survives a crash or power loss (about 0.2-0.3 ms each on a desktop disk).
class PrefStore {
public:
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Opens or creates the store at path (its folders are created too). Never fails: a file
    /// that is not a readable store is reported, moved aside as "<path>.corrupt-YYYYMMDD-HHMMSS"
    /// and replaced by an empty store; a file that cannot be opened at all (no permission,
    /// locked) is reported and an in-memory store is returned. An empty path gives memory.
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

    /// True when key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes key; deleting an absent key is not an error.
    bool DeleteKey(std::string_view key);
    /// Removes every key.
    bool DeleteAll();

    /// Connection state, defined where the store is implemented.
    struct Db;

private:
    PrefStore(std::unique_ptr<Db> db, std::string path);

    std::unique_ptr<Db> m_db;
    std::string m_path;
};

} // namespace nudge
