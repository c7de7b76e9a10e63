#pragma once
// Swaps the process-wide preference store for the length of a scope (tests of game logic).

#include <memory>

#include "engine/prefs/prefs.h"

namespace nudge {

/// Installs a store as current for the length of a scope (a fresh in-memory one by default)
/// and puts the previous one back afterwards. For tests.
class ScopedPrefs {
public:
    explicit ScopedPrefs(std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory())
        : m_previous(Prefs::Use(std::move(store))) {}
    ~ScopedPrefs() { Prefs::Use(std::move(m_previous)); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    /// The store installed by this scope.
    PrefStore& Store() { return Prefs::Current(); }

private:
    std::unique_ptr<PrefStore> m_previous;
};

} // namespace nudge
