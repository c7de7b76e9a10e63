/*
 * Maps small keys to object ids through one table shared by the whole program, reusing released
 * keys before it grows.
 */
#include "engine/physics/internal/user_data_ids.h"

#include <vector>

namespace nudge::internal {

namespace {

struct Table {
    std::vector<ObjectId> slots; // key - 1 → id; none when free
    std::vector<UserDataKey> freeKeys;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

uintptr_t UserDataIds::Store(ObjectId id) {
    if (id.IsNone()) return 0;
    Table& t = GetTable();
    UserDataKey key;
    if (!t.freeKeys.empty()) {
        key = t.freeKeys.back();
        t.freeKeys.pop_back();
    } else {
        t.slots.push_back({});
        // Key 0 means none, so keys run one ahead of slots: the first id goes to slot 0 under key
        // 1.
        key = UserDataKey(t.slots.size());
    }
    t.slots[key - 1] = id;
    ++t.live;
    return uintptr_t(key);
}

ObjectId UserDataIds::Load(uintptr_t key) {
    const Table& t = GetTable();
    if (key == 0 || key > t.slots.size()) return {};
    return t.slots[key - 1];
}

void UserDataIds::Release(uintptr_t key) {
    Table& t = GetTable();
    // The none test makes releasing a free key a no-op; otherwise it would be listed twice and go
    // to two owners.
    if (key == 0 || key > t.slots.size() || t.slots[key - 1].IsNone()) return;
    t.slots[key - 1] = {};
    t.freeKeys.push_back(UserDataKey(key));
    --t.live;
}

size_t UserDataIds::LiveCount() { return GetTable().live; }

} // namespace nudge::internal
