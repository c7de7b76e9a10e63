#pragma once
// Base of everything a handle can refer to (scene objects and components), and the slot table
// that turns handles into pointers. A slot's generation changes when its object is freed, so
// every old handle reads as none from then on.

#include <cstdint>
#include <string>
#include <vector>

namespace nudge {

/// Packed reference to a registered object: index is stored plus one, so {0, 0} is none.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNone() const { return index == 0; }
    constexpr bool operator==(const ObjectId& o) const { return index == o.index && generation == o.generation; }
    constexpr bool operator!=(const ObjectId& o) const { return !(*this == o); }
    constexpr bool operator<(const ObjectId& o) const {
        return index != o.index ? index < o.index : generation < o.generation;
    }
    /// Packs the id into 64 bits (for Box2D user data and similar).
    constexpr uint64_t Pack() const { return (uint64_t(generation) << 32) | index; }
    static constexpr ObjectId Unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

class Object;

/// Process-wide table of live objects. Only Object registers and frees slots.
class ObjectRegistry {
public:
    /// The live object for an id, or nullptr when the id is none or its object is gone.
    static Object* Resolve(ObjectId id);
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Free(ObjectId id);
};

/// An object that handles can refer to. Created and freed by the engine, never copied.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    /// Name of the object (a scene object's name; a component reports its object's name).
    virtual const std::string& Name() const = 0;

private:
    ObjectId m_id;
};

} // namespace nudge
