#pragma once
// Conversions between engine values and Box2D's, used only inside the physics module.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nudge::internal {

inline b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 FromB2(const b2Vec2& v) { return Vec2(v.x, v.y); }

/// The packed object id kept in a fixture's or joint's user data.
inline ObjectId IdOf(const b2Fixture* f) { return ObjectId::Unpack(uint64_t(const_cast<b2Fixture*>(f)->GetUserData().pointer)); }
inline ObjectId IdOf(b2Joint* j) { return ObjectId::Unpack(uint64_t(j->GetUserData().pointer)); }
inline void SetId(b2FixtureDef& def, ObjectId id) { def.userData.pointer = uintptr_t(id.Pack()); }

/// Layer index stored in the fixture filter (the contact filter reads it instead of category bits).
inline int LayerOf(const b2Fixture* f) { return int(f->GetFilterData().categoryBits) & 31; }

} // namespace nudge::internal
