/*
 * Builds Box2D fixtures from shapes given in a collider object's local space. Each public Add call
 * maps its points into the body's frame, checks or repairs them by ShapeRules, and ends in
 * AddFixture, which stamps the owner's id and appends the fixture to the caller's list. Input that
 * can't be built yields a warning and no fixture; circle and box sizes out of range are clamped
 * with a warning. The object, the fixture definition and the list are held by reference and must
 * outlive the context.
 */
#include "engine/physics/internal/shape_context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/shape_rules.h"

#include "engine/core/scene_object.h"
#include "engine/physics/internal/box2d_glue.h"

namespace nudge::internal {

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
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
    // A circle can't become an ellipse, so it takes the larger axis and ignores mirroring: scale
    // (2, -3) gives 3.
    m_radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 ShapeContext::ToBody(Vec2 local) const {
    Vec3 w = m_object.TransformPoint(Vec3(local));
    // Undoes the body's position, then its rotation: for a body at (10, 0) turned 90 degrees, the
    // world point (10, 2) becomes (0, 2) and then (2, 0).
    return FromB2(b2MulT(m_bodyRot, b2Vec2(w.x, w.y) - m_bodyPos));
}

void ShapeContext::AddFixture(const b2Shape& shape) {
    // Fixtures carry no density: the body sets its mass data itself (RigidBody2D::ApplyMassData),
    // so Box2D never recomputes it from shapes on its own.
    b2FixtureDef def = m_def;
    def.density = 0.0f;
    def.shape = &shape;
    // Each fixture takes its own key, since keys are given back fixture by fixture. CreateFixture
    // clones the shape, so callers may pass a local one.
    def.userData.pointer = UserDataIds::Store(m_owner);
    m_fixtures.push_back(m_body->CreateFixture(&def));
}

void ShapeContext::AddCircle(Vec2 localCentre, float radius) {
    Vec2 centre = ToBody(localCentre);
    float r = ScaleLength(radius);
    // Radii that are not finite must go first: NaN fails both range comparisons below and would
    // reach Box2D.
    if (!ShapeRules::InRange(centre) || !std::isfinite(r)) {
        Warn("a circle lies beyond " + Num(ShapeRules::kMaxCoordinate) + " units or is not finite; left out");
        return;
    }
    if (r < ShapeRules::kMinLength || r > ShapeRules::kMaxLength) {
        float fixed = std::clamp(r, ShapeRules::kMinLength, ShapeRules::kMaxLength);
        Warn("circle radius " + Num(r) + " is out of range; using " + Num(fixed));
        r = fixed;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(centre);
    shape.m_radius = r;
    AddFixture(shape);
}

void ShapeContext::AddPiece(const Vec2* body, int count) {
    if (!ShapeRules::IsBuildable(body, count)) {
        Warn("a convex piece is too thin, too small or out of range to collide; left out");
        return;
    }
    b2Vec2 p[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) p[i] = ToB2(body[i]);
    b2PolygonShape shape;
    shape.Set(p, int32(count));
    AddFixture(shape);
}

void ShapeContext::AddConvex(const Vec2* local, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) {
        Warn("a convex shape needs 3 to 8 corners (got " + std::to_string(count) + "); left out");
        return;
    }
    std::vector<Vec2> p;
    for (int i = 0; i < count; ++i) p.push_back(ToBody(local[i]));
    p = ShapeRules::Welded(p, true);
    if (p.size() >= 3 && ShapeRules::InRange(p[0])) {
        // Twice the signed area; negative means clockwise, which a mirrored scale can cause. For
        // (0, 0), (0, 1), (1, 0) the sum is -1, so the corners are reversed to counter-clockwise.
        double a = 0.0;
        for (size_t i = 0, n = p.size(); i < n; ++i)
            a += double(p[i].x) * p[(i + 1) % n].y - double(p[(i + 1) % n].x) * p[i].y;
        if (a < 0.0) std::reverse(p.begin(), p.end());
    }
    AddPiece(p.data(), int(p.size()));
}

void ShapeContext::AddBox(Vec2 c, Vec2 size) {
    Vec3 scale = m_object.LossyScale();
    float hx = std::fabs(size.x * scale.x) * 0.5f, hy = std::fabs(size.y * scale.y) * 0.5f;
    Vec2 centre = ToBody(c);
    // Only the turn relative to the body counts: an object at 50 degrees on a body at 30 gives 20,
    // in radians.
    float angle = m_object.Rotation() * kDeg2Rad - m_bodyRadians;
    if (!ShapeRules::InRange(centre) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(angle)) {
        Warn("a box lies beyond " + Num(ShapeRules::kMaxCoordinate) + " units or is not finite; left out");
        return;
    }
    const float lo = ShapeRules::kMinLength * 0.5f, hi = ShapeRules::kMaxLength * 0.5f;
    if (hx < lo || hy < lo || hx > hi || hy > hi) {
        float fx = std::clamp(hx, lo, hi), fy = std::clamp(hy, lo, hi);
        Warn("box size [" + Num(2 * hx) + ", " + Num(2 * hy) + "] is out of range; using [" + Num(2 * fx) + ", " +
             Num(2 * fy) + "]");
        hx = fx;
        hy = fy;
    }
    b2PolygonShape shape;
    if (centre.x == 0.0f && centre.y == 0.0f && angle == 0.0f)
        shape.SetAsBox(hx, hy);
    else
        shape.SetAsBox(hx, hy, ToB2(centre), angle);
    AddFixture(shape);
}

void ShapeContext::AddPolygon(const std::vector<Vec2>& local) {
    std::vector<Vec2> p;
    p.reserve(local.size());
    for (const Vec2& v : local) p.push_back(ToBody(v));
    std::vector<ConvexPiece> pieces;
    std::string why;
    bool ok = ShapeRules::ConvexPieces(p, pieces, why);
    if (!ok) {
        Warn("the polygon can't be built (" + why + "); left out");
        return;
    }
    if (!why.empty()) Warn("the polygon is built only in part: " + why);
    for (const ConvexPiece& piece : pieces) {
        b2Vec2 corners[b2_maxPolygonVertices];
        for (int i = 0; i < piece.count; ++i) corners[i] = ToB2(piece.points[i]);
        b2PolygonShape shape;
        shape.Set(corners, int32(piece.count));
        // A polygon may thus become several fixtures with one owner; ContactTracker counts their
        // contacts as one pair.
        AddFixture(shape);
    }
}

void ShapeContext::AddChain(const std::vector<Vec2>& local) {
    std::vector<Vec2> body;
    body.reserve(local.size());
    for (const Vec2& v : local) body.push_back(ToBody(v));
    if (std::string why = ShapeRules::CheckChain(body); !why.empty()) {
        Warn("the edge chain can't be built (" + why + "); left out");
        return;
    }
    std::vector<Vec2> w = ShapeRules::Welded(body, false);
    std::vector<b2Vec2> p;
    p.reserve(w.size());
    for (const Vec2& v : w) p.push_back(ToB2(v));
    b2ChainShape shape;
    size_t n = p.size();
    // The ghost points continue the end segments straight, so no corner arises at the ends: from
    // p[0] = (0, 0) and p[1] = (1, 0), prev is (-1, 0). This needs at least two points after
    // welding.
    b2Vec2 prev = p[0] + (p[0] - p[1]);
    b2Vec2 next = p[n - 1] + (p[n - 1] - p[n - 2]);
    shape.CreateChain(p.data(), int32(n), prev, next);
    AddFixture(shape);
}

} // namespace nudge::internal
