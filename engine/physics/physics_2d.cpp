/*
 * Answers point, circle, ray and moving-circle queries by asking Box2D for candidate fixtures and
 * turning them into colliders in a fixed order. Queries on a given world start in Pick, which
 * chooses the world and flushes waiting transform and joint changes, so results match the scene as
 * it stands now. Candidates are filtered by layer mask, mapped from fixture to collider, tested
 * exactly, merged to one entry per collider and sorted. Ray casts reuse the point overlap for
 * colliders around the origin, and the overloads without a world pass nullptr to the full
 * versions.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/box2d_glue.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

namespace nudge {

using internal::FromB2;
using internal::ToB2;

namespace {

// Bit n of the mask stands for layer n: mask 4 accepts layer 2, since (4 >> 2) & 1 is 1, and
// rejects layer 3.
bool InMask(const b2Fixture* f, uint32_t mask) { return (mask >> internal::LayerOf(f)) & 1u; }

// Goes through the registry by id instead of keeping a pointer in the fixture. Gives nullptr when
// the id resolves to no collider or the collider has left the world, so callers must check.
Collider2D* ColliderOf(const b2Fixture* f) {
    auto* c = dynamic_cast<Collider2D*>(ObjectRegistry::Resolve(internal::IdOf(f)));
    return c && c->IsInWorld() ? c : nullptr;
}

class AabbCollector final : public b2QueryCallback {
public:
    explicit AabbCollector(uint32_t mask) : m_mask(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        if (InMask(f, m_mask)) fixtures.push_back(f);
        // True asks Box2D to continue; false would end the query at the first candidate.
        return true;
    }
    std::vector<b2Fixture*> fixtures;

private:
    uint32_t m_mask;
};

class RayCollector final : public b2RayCastCallback {
public:
    explicit RayCollector(uint32_t mask) : m_mask(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // -1 makes Box2D pass over this fixture and leave the ray length alone; 0 would stop the
        // ray here.
        if (!InMask(f, m_mask)) return -1.0f;
        if (Collider2D* c = ColliderOf(f)) hits.push_back({c, FromB2(point), FromB2(normal), fraction});
        return 1.0f; // keep going: every hit is collected
    }
    struct Hit {
        Collider2D* collider;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

private:
    uint32_t m_mask;
};

// The result holds candidates only: Box2D compares enlarged bounding boxes, and a chain can be
// reported once per child. Callers must do their own exact test and merge duplicates.
std::vector<b2Fixture*> QueryBox(PhysicsWorld& w, b2Vec2 lo, b2Vec2 hi, uint32_t mask, b2World& b2) {
    (void)w;
    AabbCollector q(mask);
    b2AABB box;
    box.lowerBound = lo;
    box.upperBound = hi;
    b2.QueryAABB(&q, box);
    // The vector is a member of a local, so without the move it would be copied.
    return std::move(q.fixtures);
}

// Tie-break by creation order, which keeps results independent of the order in which Box2D reports
// fixtures.
bool Older(const Collider2D* a, const Collider2D* b) { return a->CreationSerial() < b->CreationSerial(); }

float ClampDistance(float d) {
    // Written as a negated comparison so that NaN becomes 0 along with negative values. Infinity
    // passes and is cut to kMaxCastDistance below.
    if (!(d >= 0.0f)) return 0.0f;
    return std::min(d, Physics2D::kMaxCastDistance);
}

// The collider must not be null, because its body is read here.
RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, Vec2 centroid, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->AttachedRigidbody();
    h.point = point;
    h.normal = normal;
    h.centroid = centroid;
    h.distance = distance;
    h.fraction = fraction;
    return h;
}

// Returns nullptr only when no world is given and none is current. The sync comes before the query
// so that objects moved since the last step are found at their new place.
PhysicsWorld* Pick(PhysicsWorld* w) {
    if (!w) w = PhysicsWorld::Current();
    if (w) w->SyncPending();
    return w;
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(PhysicsWorld* world, Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!(world = Pick(world))) return out;
    // The half-width of 0.001 gives the search box some area; TestPoint then decides with the
    // exact point.
    b2Vec2 p = ToB2(point), e(0.001f, 0.001f);
    for (b2Fixture* f : QueryBox(*world, p - e, p + e, layerMask, world->Box2D()))
        if (f->TestPoint(p))
            if (Collider2D* c = ColliderOf(f); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    std::sort(out.begin(), out.end(), Older);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(PhysicsWorld* world, Vec2 point, float radius,
                                                     uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!(world = Pick(world))) return out;
    radius = std::max(radius, 0.0f);
    b2Vec2 p = ToB2(point), e(radius, radius);
    // A collider may own several fixtures, so the smallest distance is kept for each: fixtures at
    // 0.8 and 0.3 give one entry at 0.3.
    struct Found {
        Collider2D* c;
        float d;
    };
    std::vector<Found> found;
    for (b2Fixture* f : QueryBox(*world, p - e, p + e, layerMask, world->Box2D())) {
        Collider2D* c = ColliderOf(f);
        if (!c) continue;
        float best = internal::DistanceToFixture(f, p);
        if (best > radius) continue;
        auto it = std::find_if(found.begin(), found.end(), [c](const Found& x) { return x.c == c; });
        if (it == found.end())
            found.push_back({c, best});
        else
            it->d = std::min(it->d, best);
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.d != b.d ? a.d < b.d : Older(a.c, b.c); });
    for (const Found& x : found) out.push_back(x.c);
    return out;
}

std::vector<RaycastHit2D> Physics2D::RayCastAll(PhysicsWorld* world, Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    if (!(world = Pick(world))) return out;
    // A ray starting inside a collider hits it at its origin.
    for (Collider2D* c : OverlapPointAll(world, origin, layerMask))
        out.push_back(MakeHit(c, origin, {}, origin, 0.0f, 0.0f));
    Vec2 d = direction.Normalized();
    distance = ClampDistance(distance);
    // Without a direction or a length there is no ray to trace, so only the colliders around the
    // origin are returned.
    if (d == Vec2{} || distance <= 0.0f) return out;
    RayCollector rc(layerMask);
    world->Box2D().RayCast(&rc, ToB2(origin), ToB2(origin + d * distance));
    // Sorting before the merge below means the first hit seen for a collider is its nearest one.
    std::sort(rc.hits.begin(), rc.hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : Older(a.collider, b.collider);
    });
    for (const auto& h : rc.hits) {
        // This also drops ray hits on colliders already entered as origin hits, which keep
        // distance 0.
        bool seen =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& x) { return x.collider == h.collider; });
        // The fraction is relative to the clamped distance: 0.25 of a 20 unit cast is 5 units.
        if (!seen) out.push_back(MakeHit(h.collider, h.point, h.normal, h.point, h.fraction * distance, h.fraction));
    }
    return out;
}

RaycastHit2D Physics2D::RayCast(PhysicsWorld* world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    // Builds the full sorted list and takes its head, so it costs as much as RayCastAll.
    std::vector<RaycastHit2D> all = RayCastAll(world, origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

RaycastHit2D Physics2D::CircleCast(PhysicsWorld* world, Vec2 origin, float radius, Vec2 direction, float distance,
                                   uint32_t layerMask) {
    if (!(world = Pick(world))) return {};
    radius = std::max(radius, 0.0f);
    Vec2 d = direction.Normalized();
    distance = ClampDistance(distance);
    if (d == Vec2{} || distance <= 0.0f) {
        std::vector<Collider2D*> hits = OverlapCircleAll(world, origin, radius, layerMask);
        return hits.empty() ? RaycastHit2D{} : MakeHit(hits.front(), origin, {}, origin, 0.0f, 0.0f);
    }
    Vec2 end = origin + d * distance;
    // The box spans the whole sweep, both end positions widened by the radius. From (0, 0) to (10,
    // 0) with radius 1 it runs from (-1, -1) to (11, 1).
    b2Vec2 lo(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    b2Vec2 hi(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    b2CircleShape circle;
    circle.m_radius = radius;
    RaycastHit2D best;
    // Lambda never exceeds 1, so starting at 2 lets the first hit win by the plain comparison, and
    // the tie test below always has a collider to compare with.
    float bestLambda = 2.0f;
    for (b2Fixture* f : QueryBox(*world, lo, hi, layerMask, world->Box2D())) {
        Collider2D* c = ColliderOf(f);
        if (!c) continue;
        const b2Shape* shape = f->GetShape();
        // Chains have one child per segment and each is cast separately; the other shapes have a
        // single child.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2ShapeCastInput in;
            in.proxyA.Set(shape, child);
            in.proxyB.Set(&circle, 0);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB = b2Transform(ToB2(origin), b2Rot(0.0f));
            in.translationB = ToB2(d * distance);
            b2ShapeCastOutput o;
            if (!b2ShapeCast(&o, &in)) continue;
            bool better = o.lambda < bestLambda ||
                          (o.lambda == bestLambda && best.collider.Get() != c && Older(c, best.collider.Get()));
            if (!better) continue;
            bestLambda = o.lambda;
            Vec2 n = FromB2(o.normal);
            // Turns the normal to face against the motion.
            if (Vec2::Dot(n, d) > 0.0f) n = -n;
            best = MakeHit(c, FromB2(o.point), n.Normalized(), origin + d * (o.lambda * distance), o.lambda * distance,
                           o.lambda);
        }
    }
    return best;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(nullptr, point, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::RayCast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return RayCast(nullptr, origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RayCastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return RayCastAll(nullptr, origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask) {
    return CircleCast(nullptr, origin, radius, direction, distance, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    return OverlapCircleAll(nullptr, point, radius, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    return OverlapPointAll(nullptr, point, layerMask);
}

} // namespace nudge

namespace nudge {
// Looks at the collider handle alone, so a hit on a collider without a body still counts.
RaycastHit2D::operator bool() const { return !collider.IsNone(); }
} // namespace nudge
