/*
 * Keeps a process-wide slot table that each Object enters in its constructor and leaves in its
 * destructor. Resolve accepts an id only while its generation matches that of the slot.
 */
#include "engine/core/object.h"

namespace nudge {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

Object* ObjectRegistry::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    Table& t = GetTable();
    // Ids hold the slot number plus one, so an index equal to the size is the last slot and still
    // valid.
    if (id.index > t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index - 1];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return GetTable().live; }

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = GetTable();
    uint32_t slot;
    if (!t.freeList.empty()) {
        slot = t.freeList.back();
        t.freeList.pop_back();
    } else {
        t.slots.push_back({});
        slot = uint32_t(t.slots.size() - 1);
    }
    t.slots[slot].object = object;
    ++t.live;
    return {slot + 1, t.slots[slot].generation};
}

void ObjectRegistry::Free(ObjectId id) {
    if (id.index == 0) return;
    Table& t = GetTable();
    Slot& s = t.slots[id.index - 1];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // A freed slot never hands out its old generation again, so stale handles stay none.
    ++s.generation;
    // Generation 0 belongs to the none id, so a counter that wraps skips it.
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(id.index - 1);
    --t.live;
}

Object::Object() : m_id(ObjectRegistry::Register(this)) {}

// Base destructors run last, so the id still resolves while derived destructors run.
Object::~Object() { ObjectRegistry::Free(m_id); }

} // namespace nudge
