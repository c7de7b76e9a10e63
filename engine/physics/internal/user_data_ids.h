#pragma once
// Object ids carried in Box2D user data. Box2D keeps a uintptr_t, which is 32 bits on the web
// build, while an ObjectId is 64 (index and generation): packing one in would cut the generation
// off there. Each fixture and joint holds a small key into this table instead, taken when it is
// made and given back when it is destroyed (or told goodbye), so ids round-trip on every target.

#include <cstddef>
#include <cstdint>

#include "engine/core/object.h"

namespace nudge::internal {

/// What Box2D's user data holds: 0 for none, else a table key.
using UserDataKey = uint32_t;
static_assert(sizeof(UserDataKey) <= sizeof(uintptr_t), "a user data key must fit Box2D's pointer-sized slot");

class UserDataIds {
public:
    /// A key that loads id until it is released; 0 for the none id.
    static uintptr_t Store(ObjectId id);
    /// The id stored under key, or none for 0, a released key or a value that was never a key.
    static ObjectId Load(uintptr_t key);
    /// Gives key back; 0 and unknown keys are ignored.
    static void Release(uintptr_t key);
    /// Keys in use (for leak checks in tests).
    static size_t LiveCount();
};

} // namespace nudge::internal
