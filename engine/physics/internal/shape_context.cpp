#include "engine/physics/internal/shape_context.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/box2d_glue.h"

namespace nudge::internal {

namespace {

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

bool IsConvex(const std::vector<b2Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Drops points closer than Box2D's weld distance to the previous kept one.
std::vector<b2Vec2> Cleaned(std::vector<b2Vec2> in, bool closed) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& v : in)
        if (out.empty() || b2DistanceSquared(out.back(), v) > b2_linearSlop * b2_linearSlop) out.push_back(v);
    if (closed && out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= b2_linearSlop * b2_linearSlop)
        out.pop_back();
    return out;
}

} // namespace

ShapeContext::ShapeContext(const SceneObject& colliderObject, ObjectId owner, Vec2 bodyPosition, float bodyDegrees,
                           b2Body* body, const b2FixtureDef& def, std::vector<b2Fixture*>& fixtures)
    : m_object(colliderObject),
      m_owner(owner),
      m_bodyPos(ToB2(bodyPosition)),
      m_bodyRot(bodyDegrees * kDeg2Rad),
      m_bodyRadians(bodyDegrees * kDeg2Rad),
      m_body(body),
      m_def(def),
      m_fixtures(fixtures) {
    Vec3 s = colliderObject.LossyScale();
    m_radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 ShapeContext::ToBody(Vec2 local) const {
    Vec3 w = m_object.TransformPoint(Vec3(local));
    return FromB2(b2MulT(m_bodyRot, b2Vec2(w.x, w.y) - m_bodyPos));
}

void ShapeContext::CreateFixture(const b2Shape& shape) {
    b2FixtureDef def = m_def;
    def.shape = &shape;
    def.userData.pointer = UserDataIds::Store(m_owner);
    m_fixtures.push_back(m_body->CreateFixture(&def));
}

void ShapeContext::AddCircle(Vec2 localCentre, float radius) {
    float r = ScaleLength(radius);
    if (!(r > 0.0f)) return;
    b2CircleShape shape;
    shape.m_p = ToB2(ToBody(localCentre));
    shape.m_radius = r;
    CreateFixture(shape);
}

void ShapeContext::AddConvexBody(const b2Vec2* points, int count) {
    std::vector<b2Vec2> p = Cleaned(std::vector<b2Vec2>(points, points + count), true);
    if (p.size() < 3 || p.size() > size_t(b2_maxPolygonVertices)) return;
    if (std::fabs(SignedArea(p)) < 1e-6f) return;
    b2PolygonShape shape;
    shape.Set(p.data(), int32(p.size()));
    CreateFixture(shape);
}

void ShapeContext::AddConvex(const Vec2* local, int count) {
    b2Vec2 p[b2_maxPolygonVertices];
    if (count < 3 || count > b2_maxPolygonVertices) return;
    for (int i = 0; i < count; ++i) p[i] = ToB2(ToBody(local[i]));
    AddConvexBody(p, count);
}

void ShapeContext::AddBox(Vec2 c, Vec2 size) {
    Vec3 scale = m_object.LossyScale();
    float hx = std::fabs(size.x * scale.x) * 0.5f, hy = std::fabs(size.y * scale.y) * 0.5f;
    if (hx < b2_linearSlop || hy < b2_linearSlop) return;
    b2Vec2 centre = ToB2(ToBody(c));
    float angle = m_object.Rotation() * kDeg2Rad - m_bodyRadians;
    b2PolygonShape shape;
    if (centre.x == 0.0f && centre.y == 0.0f && angle == 0.0f)
        shape.SetAsBox(hx, hy);
    else
        shape.SetAsBox(hx, hy, centre, angle);
    CreateFixture(shape);
}

void ShapeContext::AddPolygon(const std::vector<Vec2>& local) {
    std::vector<b2Vec2> p;
    p.reserve(local.size());
    for (const Vec2& v : local) p.push_back(ToB2(ToBody(v)));
    p = Cleaned(std::move(p), true);
    if (p.size() < 3) return;
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) {
        // A fan of pieces of at most 8 corners around the first corner.
        int n = int(p.size());
        for (int start = 1; start < n - 1; start += b2_maxPolygonVertices - 2) {
            b2Vec2 piece[b2_maxPolygonVertices];
            int k = 0;
            piece[k++] = p[0];
            for (int i = start; i < n && k < b2_maxPolygonVertices; ++i) piece[k++] = p[size_t(i)];
            AddConvexBody(piece, k);
        }
        return;
    }
    // Ear clipping of a simple counter-clockwise outline into triangles.
    std::vector<b2Vec2> ring = p;
    int guard = int(ring.size()) * int(ring.size());
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(ring[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            b2Vec2 tri[3] = {a, b, c};
            AddConvexBody(tri, 3);
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple outline: keep what was made
    }
    if (ring.size() == 3) AddConvexBody(ring.data(), 3);
}

void ShapeContext::AddChain(const std::vector<Vec2>& local) {
    std::vector<b2Vec2> p;
    p.reserve(local.size());
    for (const Vec2& v : local) p.push_back(ToB2(ToBody(v)));
    p = Cleaned(std::move(p), false);
    if (p.size() < 2) return;
    b2ChainShape shape;
    size_t n = p.size();
    b2Vec2 prev = p[0] + (p[0] - p[1]);
    b2Vec2 next = p[n - 1] + (p[n - 1] - p[n - 2]);
    shape.CreateChain(p.data(), int32(n), prev, next);
    CreateFixture(shape);
}

} // namespace nudge::internal
