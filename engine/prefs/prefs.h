#pragma once
// Process-wide access to the current preference store, for game code. Until a store is
// installed, an in-memory one is used, so game logic runs in unit tests without files.

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"

namespace nudge {

/// Static facade over the current PrefStore. Main thread only. Every call reads or writes the
/// store itself; nothing is cached here (changes the file cannot take yet wait in the store).
class Prefs {
public:
    /// The current store; creates an in-memory one when none is installed.
    static PrefStore& Current();
    /// Installs store as the current one (null: back to a fresh in-memory store on next use).
    /// Returns the previous store, or null when there was none.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
    /// Opens the file store at path (PrefStore::Open) and makes it current.
    static PrefStore& OpenFile(const std::string& path);

    // The calls below are PrefStore's, on the current store.
    /// The int under key, or defaultValue when absent or of another type.
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    /// Stores value under key at once; false (with an error logged) when it did not reach the store.
    static bool SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
    /// Stores value unless the key holds a larger int (a count that never goes down).
    static bool RaiseInt(std::string_view key, int value) { return Current().RaiseInt(key, value); }
    /// The float under key, or defaultValue when absent or of another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    /// As SetInt; NaN is refused.
    static bool SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
    /// The text under key, or defaultValue when absent or of another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    /// As SetInt, for text (any bytes, NUL included).
    static bool SetString(std::string_view key, std::string_view value) { return Current().SetString(key, value); }
    /// True when key holds a value of any type.
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    /// Removes key (an absent key is fine).
    static bool DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    /// Removes every key of the current store.
    static bool DeleteAll() { return Current().DeleteAll(); }
};

} // namespace nudge
