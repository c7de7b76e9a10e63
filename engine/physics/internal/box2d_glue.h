#pragma once
// Conversions between engine values and Box2D's, used only inside the physics module.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/internal/user_data_ids.h"

namespace nudge::internal {

inline b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 FromB2(const b2Vec2& v) { return Vec2(v.x, v.y); }

/// The owner id kept (as a UserDataIds key) in a fixture's or joint's user data.
inline ObjectId IdOf(const b2Fixture* f) { return UserDataIds::Load(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline ObjectId IdOf(b2Joint* j) { return UserDataIds::Load(j->GetUserData().pointer); }
/// Gives the key back before Box2D frees the object; a second call does nothing.
inline void ForgetId(b2Fixture* f) {
    UserDataIds::Release(f->GetUserData().pointer);
    f->GetUserData().pointer = 0;
}
inline void ForgetId(b2Joint* j) {
    UserDataIds::Release(j->GetUserData().pointer);
    j->GetUserData().pointer = 0;
}

/// Layer index stored in the fixture filter (the contact filter reads it instead of category bits).
inline int LayerOf(const b2Fixture* f) { return int(f->GetFilterData().categoryBits) & 31; }

/// Distance from a world point to a fixture's outline: 0 inside it, else the nearest child shape.
inline float DistanceToFixture(const b2Fixture* f, b2Vec2 point) {
    if (f->TestPoint(point)) return 0.0f;
    b2CircleShape probe;
    probe.m_radius = 0.0f;
    b2Transform at(point, b2Rot(0.0f));
    const b2Shape* shape = f->GetShape();
    float best = std::numeric_limits<float>::infinity();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2DistanceInput in;
        in.proxyA.Set(&probe, 0);
        in.proxyB.Set(shape, child);
        in.transformA = at;
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        best = std::min(best, out.distance);
    }
    return best;
}

} // namespace nudge::internal
