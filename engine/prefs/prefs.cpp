/*
 * Keeps the single owning pointer to the current store in a function-local static, which is built
 * on first use; Use swaps its content and Current fills it when empty.
 */
#include "engine/prefs/prefs.h"

namespace nudge {

namespace {

std::unique_ptr<PrefStore>& Slot() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

} // namespace

PrefStore& Prefs::Current() {
    auto& s = Slot();
    if (!s) s = PrefStore::OpenInMemory();
    return *s;
}

std::unique_ptr<PrefStore> Prefs::Use(std::unique_ptr<PrefStore> store) {
    std::unique_ptr<PrefStore> previous = std::move(Slot());
    Slot() = std::move(store);
    return previous;
}

PrefStore& Prefs::OpenFile(const std::string& path) {
    Use(PrefStore::Open(path));
    return Current();
}

} // namespace nudge
