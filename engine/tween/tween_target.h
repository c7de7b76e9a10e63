#pragma once
// What a tween animates, as a key for killing tweens together: a scene object or component
// (by id, so the tween dies with it) or any other address used only as a key.

#include <cstddef>
#include <cstdint>

#include "engine/content/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace nudge {

/// How a looping tween starts its next round.
enum class LoopType : unsigned char {
    Restart,     ///< jump back to the start value each round
    Yoyo,        ///< play forward, then backward, and so on
    Incremental, ///< each round continues from where the last ended (adds the change again)
};
NUDGE_ENUM_TABLE(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
                 {"Incremental", LoopType::Incremental})

struct TweenTarget {
    enum class Kind : unsigned char { None, Object, Key };

    /// None (no target), Object (a packed ObjectId) or Key (an address).
    Kind kind = Kind::None;
    /// The packed ObjectId or the address.
    uint64_t value = 0;

    constexpr TweenTarget() = default;
    /// A scene object or component by id: tweens with it are killed (silently) once it is destroyed.
    TweenTarget(ObjectId id) : kind(id.IsNone() ? Kind::None : Kind::Object), value(id.Pack()) {}
    TweenTarget(const Object* object) : TweenTarget(object ? object->Id() : ObjectId{}) {}
    TweenTarget(const Object& object) : TweenTarget(object.Id()) {}
    constexpr TweenTarget(std::nullptr_t) {}
    template <typename T>
    TweenTarget(const Handle<T>& handle) : TweenTarget(handle.Id()) {}
    /// Any other address, used only to find the tweens again (never dereferenced, never auto-killed).
    TweenTarget(const void* key)
        : kind(key ? Kind::Key : Kind::None), value(uint64_t(reinterpret_cast<uintptr_t>(key))) {}

    bool IsNone() const { return kind == Kind::None; }
    /// True for an object target whose object or component no longer exists.
    bool IsDestroyed() const { return kind == Kind::Object && !ObjectRegistry::Resolve(ObjectId::Unpack(value)); }
    bool operator==(const TweenTarget& o) const { return kind == o.kind && value == o.value; }
    bool operator!=(const TweenTarget& o) const { return !(*this == o); }
};

} // namespace nudge
