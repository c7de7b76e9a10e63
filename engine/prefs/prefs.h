#pragma once
// Process-wide access to the current preference store, for game code. Until a store is
// installed, an in-memory one is used, so game logic runs in unit tests without files.

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.h"

namespace nudge {

/// Static facade over the current PrefStore. Main thread only. Every call reads or writes the
/// store itself; nothing is cached here.
class Prefs {
public:
    /// The current store; creates an in-memory one when none is installed.
    static PrefStore& Current();
    /// Installs store as the current one (null: back to a fresh in-memory store on next use).
    /// Returns the previous store, or null when there was none.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
    /// Opens the file store at path (PrefStore::Open) and makes it current.
    static PrefStore& OpenFile(const std::string& path);

    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static bool SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static bool SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static bool SetString(std::string_view key, std::string_view value) { return Current().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    static bool DeleteAll() { return Current().DeleteAll(); }
};

} // namespace nudge
