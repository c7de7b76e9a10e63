/*
 * Folds the changes that wait for a store's file into a short list and answers reads through it.
 * Add keeps at most one change per key behind an optional leading delete-all, so Resolve can stop
 * at the first match instead of replaying the list. Both use Raised for the larger-int rule, so a
 * folded raise and a raise read over the file agree.
 */
#include "engine/prefs/pending_writes.h"

#include <algorithm>

namespace nudge {

PrefValue PendingWrites::Raised(const std::optional<PrefValue>& current, std::int64_t by) {
    if (current && std::holds_alternative<std::int64_t>(*current)) {
        std::int64_t now = std::get<std::int64_t>(*current);
        if (now > by) return now;
    }
    return by;
}

void PendingWrites::Add(Change change) {
    if (change.kind == Kind::DeleteAll) {
        m_changes.clear();
        m_changes.push_back(std::move(change));
        return;
    }
    // A delete-all only ever stands first, so any earlier change of the key comes after it.
    auto same = std::find_if(m_changes.begin(), m_changes.end(),
                             [&](const Change& c) { return c.kind != Kind::DeleteAll && c.key == change.key; });
    if (same == m_changes.end()) {
        m_changes.push_back(std::move(change));
        return;
    }
    if (change.kind != Kind::Raise) {
        *same = std::move(change);
        return;
    }
    const std::int64_t by = std::get<std::int64_t>(change.value);
    switch (same->kind) {
        case Kind::Raise: same->value = std::max(std::get<std::int64_t>(same->value), by); break;
        case Kind::Set: same->value = Raised(same->value, by); break;
        case Kind::Delete:
        case Kind::DeleteAll:
            // The removal must still win over the file, so the raise becomes a plain Set: with 9
            // in the file, Delete then Raise 5 lands as 5, where a waiting Raise would leave 9.
            same->kind = Kind::Set;
            same->value = by;
            break;
    }
}

std::optional<PrefValue> PendingWrites::Resolve(std::string_view key,
                                                const std::function<std::optional<PrefValue>()>& stored) const {
    const bool wiped = !m_changes.empty() && m_changes.front().kind == Kind::DeleteAll;
    auto base = [&]() -> std::optional<PrefValue> {
        // After a delete-all the file's value no longer counts, so a waiting Raise of 5 reads as 5
        // whatever is stored.
        if (wiped) return std::nullopt;
        return stored();
    };
    for (const Change& c : m_changes) {
        if (c.kind == Kind::DeleteAll || c.key != key) continue;
        switch (c.kind) {
            case Kind::Set: return c.value;
            case Kind::Delete: return std::nullopt;
            case Kind::Raise: return Raised(base(), std::get<std::int64_t>(c.value));
            case Kind::DeleteAll: break;
        }
    }
    return base();
}

} // namespace nudge
