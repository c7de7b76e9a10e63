/*
 * Makes one spline point follow one collider in a ring of colliders. DrivePoint places the point,
 * sets its tangents from the two neighbouring colliders and, if asked, overrides the mass data of
 * the driving body. The arithmetic uses local positions, so the colliders should share one parent.
 */
#include "game/softbody/soft_outline.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

using nudge::Vec2;

Vec2 SoftOutline::LocalXY(const nudge::SceneObject& o) {
    const nudge::Vec3 p = o.LocalPosition();
    return {p.x, p.y};
}

Vec2 SoftOutline::NormalizedOrZero(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // The threshold avoids dividing by a length near zero; callers then simply get no direction.
    return len > 1e-5f ? Vec2{v.x / len, v.y / len} : Vec2{0.0f, 0.0f};
}

void SoftOutline::DrivePoint(nudge::Spline& spline, const std::vector<nudge::Collider2D*>& drivers, int i,
                             const Settings& s, float& colliderRadius) {
    // Nothing is checked here: i has to be a valid index in both drivers and spline.
    const nudge::Collider2D& driver = *drivers[size_t(i)];
    const nudge::SceneObject& o = driver.GetObject();
    const Vec2 vertex = LocalXY(o);
    const Vec2 towardsCenter = NormalizedOrZero(Vec2{0.0f, 0.0f} - vertex);
    // A capsule wins over a circle on the same object. With neither, the caller's value from
    // before stays in use for the fallback below.
    if (const auto* capsule = o.GetComponent<nudge::CapsuleCollider2D>())
        colliderRadius = capsule->Size().y;
    else if (const auto* circle = o.GetComponent<nudge::CircleCollider2D>())
        colliderRadius = circle->Radius();
    // For an unrotated driver at (0, 1), the default axisOffset gives (0, 0.8). When that is
    // refused, a colliderRadius of 0.1 and the default splineOffset give (0, 1.6).
    const Vec2 up = o.Up();
    // Below the segment; where the spline refuses that (the outline would fold), pushed away
    // from the surface's origin by the collider's thickness and the offset.
    if (!spline.TrySetPosition(i, vertex - up * s.axisOffset))
        spline.SetPosition(i, vertex - towardsCenter * (colliderRadius + s.splineOffset));
    spline.SetTangentMode(i, nudge::TangentMode::Continuous);
    // The tangents start from the collider's position, not from the shifted spline point, so
    // neither offset distorts them.
    CalculateTangents(spline, drivers, i, vertex, s.canUseOriginalScale);
    if (s.canApplyRigidity) ApplyRigidity(driver, s.rigidity);
}

void SoftOutline::CalculateTangents(nudge::Spline& spline, const std::vector<nudge::Collider2D*>& drivers, int i,
                                    Vec2 vertex, bool canUseOriginalScale) {
    const int n = int(drivers.size());
    // Adding n before the modulo keeps the index from going negative: with 8 drivers, point 0 has
    // driver 7 as its previous.
    const Vec2 prev = LocalXY(drivers[size_t((i + n - 1) % n)]->GetObject());
    const Vec2 next = LocalXY(drivers[size_t((i + 1) % n)]->GetObject());
    const Vec2 toPrev = vertex - prev;
    const Vec2 toNext = next - vertex;
    // The vertex cancels out, leaving half the way from prev to next. With prev (0, 0), vertex (1,
    // 0) and next (2, 0) this is (1, 0), and the fixed scales give tangents (-0.33, 0) and (0.33,
    // 0).
    const Vec2 tangent = (toPrev + toNext) * 0.5f;
    float rightScale = 0.33f, leftScale = 0.33f;
    if (canUseOriginalScale) {
        rightScale = std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y);
        leftScale = std::sqrt(toPrev.x * toPrev.x + toPrev.y * toPrev.y);
    }
    spline.SetTangents(i, tangent * -leftScale, tangent * rightScale);
}

void SoftOutline::ApplyRigidity(const nudge::Collider2D& driver, float rigidity) {
    // A driver without a rigid body on its own object is left alone.
    if (auto* body = driver.GetObject().GetComponent<nudge::RigidBody2D>()) {
        body->SetCenterOfMass({0.0f, 0.0f});
        body->SetInertia(rigidity);
    }
}

} // namespace game
