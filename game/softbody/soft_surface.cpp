/*
 * Builds a closed ring of capsule segments along a spline, then keeps the spline's points on those
 * segments while the game runs. Generation fills colliders and AddPhyx hinges what is in it;
 * UpdateVertices reads points, which is either copied from colliders at the end of a generation or
 * gathered again by CacheValues. Hinges need the segments to exist, so BuildSoftBody generates
 * first. GenerateAnchors works from points, so it has to run after one of the two ways of filling
 * that list.
 */
#include "game/softbody/soft_surface.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "game/softbody/soft_segments.h"

namespace game {

using nudge::Vec2;
using nudge::Vec3;

namespace {
constexpr int kAnchorLayer = 6;
} // namespace

void SoftSurface::OnCreate() { UpdateVertices(); }
void SoftSurface::OnUpdate() { UpdateVertices(); }

// Resolves every handle in points first and moves the outline only when the whole ring is there. A
// missing shape or an empty list returns without an error, so a surface that has not been built
// yet logs nothing.
void SoftSurface::UpdateVertices() {
    nudge::SplineShapeRenderer* shape = spriteShapeController.Get();
    if (!shape || points.empty()) return;
    m_drivers.clear();
    for (const auto& p : points) {
        nudge::Collider2D* c = p.Get();
        // Stopping at the first lost segment leaves the list short, and the size check below
        // catches that: with 8 points and the fifth lost, 4 drivers are compared with 8.
        if (!c) break;
        m_drivers.push_back(c);
    }
    // A template whose ring does not match its spline (or lost a segment) is an authoring error:
    // the outline stays as it is, and the error is told once.
    if (m_drivers.size() != points.size() || int(points.size()) != shape->spline.GetPointCount()) {
        if (!m_warned)
            nudge::Log::Error("SoftSurface on \"" + GetObject().Name() + "\": " + std::to_string(points.size()) +
                              " points drive a spline of " + std::to_string(shape->spline.GetPointCount()) +
                              " points (run cache-values or build-soft-body again)");
        m_warned = true;
        return;
    }
    const SoftOutline::Settings s{splineOffset, axisOffset, canApplyRigidity, rigidity, canUseOriginalScale};
    // DrivePoint takes the whole list along with the index, so the list must be complete before
    // the first call.
    for (int i = 0; i < int(m_drivers.size()); ++i)
        SoftOutline::DrivePoint(shape->spline, m_drivers, i, s, colliderRadius);
}

nudge::SplineShapeRenderer* SoftSurface::FindSplineShape() const {
    return GetObject().GetComponentInChildren<nudge::SplineShapeRenderer>(true);
}

// Only direct children are searched, and the first one named "joints" wins. Without one,
// jointsParent becomes null and points keeps its old entries. Segments that are switched off are
// not gathered, so points can end up shorter than the spline, which UpdateVertices then refuses to
// drive.
void SoftSurface::CacheValues() {
    if (!spriteShapeController.Get()) spriteShapeController = FindSplineShape();
    nudge::SceneObject* joints = nullptr;
    for (size_t i = 0; i < GetObject().ChildCount(); ++i)
        if (GetObject().Child(i)->Name() == "joints") {
            joints = GetObject().Child(i);
            break;
        }
    jointsParent = joints;
    if (!joints) return;
    points.clear();
    // Active objects only, in hierarchy order ("joints" itself first).
    for (nudge::Collider2D* c : SoftSegments::ActiveColliders(*joints)) points.push_back(c);
}

void SoftSurface::GenerateAnchors() {
    nudge::SceneObject* anchors = GetObject().GetEngine().CreateObject("Anchors");
    // Each spring's anchor below is a segment's Position() used unchanged, so this object is put
    // at the origin before anything is attached to it.
    anchors->SetPosition({0.0f, 0.0f, 0.0f});
    anchors->SetParent(&GetObject(), true);
    anchors->SetLayer(kAnchorLayer);
    auto* body = anchors->AddComponent<nudge::RigidBody2D>();
    body->SetBodyType(nudge::BodyType2D::Static);
    // The step is one more than the number skipped: with anchorStepsToSkip 2 and 8 points,
    // segments 0, 3 and 6 get a spring. A lost segment is passed over without shifting the ones
    // after it.
    for (size_t index = 0; index < points.size(); index += size_t(anchorStepsToSkip) + 1) {
        nudge::Collider2D* point = points[index].Get();
        if (!point) continue;
        auto* spring = anchors->AddComponent<nudge::SpringJoint2D>();
        spring->SetConnectedBody(point->GetObject().GetComponent<nudge::RigidBody2D>());
        const Vec3 at = point->GetObject().Position();
        spring->SetAnchor({at.x, at.y});
        // Automatic distance goes off first, so that the zero length set next is the one that
        // holds.
        spring->SetAutoConfigureDistance(false);
        spring->SetDistance(0.0f);
        spring->SetDampingRatio(anchorSpringDamp);
        spring->SetFrequency(anchorSpringFrequency);
    }
}

void SoftSurface::BuildSoftBody() {
    GenerateCapsuleColliders();
    AddPhyx();
}

void SoftSurface::GenerateCapsuleColliders() {
    // The hook runs before the handle is read, so an override can still supply the shape.
    BeforeGenerate();
    nudge::SplineShapeRenderer* shape = spriteShapeController.Get();
    // Checked before anything is destroyed, so a failed call leaves the earlier ring in place.
    if (!shape || shape->spline.GetPointCount() < 2) {
        nudge::Log::Error("SoftSurface on \"" + GetObject().Name() +
                          "\": the spline shape has too few points to build a soft body (at least 2)");
        return;
    }
    DestroyExistingColliders();
    AfterDestroyingColliders();
    // The modulo closes the ring: with 4 points the chords are 0-1, 1-2, 2-3 and 3-0, giving as
    // many segments as spline points.
    for (int i = 0; i < shape->spline.GetPointCount(); ++i) {
        const int count = shape->spline.GetPointCount();
        // Spline-local positions are used as world positions: the surface is authored at the origin.
        nudge::CapsuleCollider2D* capsule =
            SoftSegments::MakeSegment(GetObject().GetEngine(), i + 1, shape->spline.GetPosition(i),
                                      shape->spline.GetPosition((i + 1) % count), offset, radius, overlapMargin);
        capsule->SetMaterial(physicsMaterial);
        capsule->GetObject().SetLayer(layer);
        capsule->GetObject().SetParent(jointsParent.Get(), true);
        colliders.push_back(capsule);
    }
    // Makes the new ring the driven one; entry i is the segment whose chord starts at spline point
    // i, the pairing UpdateVertices relies on.
    points = colliders;
}

// Works from colliders, not points. Lost entries are dropped before hinging, so the segments on
// both sides of a gap become neighbours.
void SoftSurface::AddPhyx() {
    std::vector<nudge::SceneObject*> segments;
    for (const auto& c : colliders)
        if (nudge::Collider2D* collider = c.Get()) segments.push_back(&collider->GetObject());
    SoftSegments::AddHinges(segments, limits.x, limits.y);
}

// Goes by the hierarchy rather than the list, so active capsules below this object go even if
// colliders never held them. points is left alone here; GenerateCapsuleColliders replaces it at
// its end.
void SoftSurface::DestroyExistingColliders() {
    colliders.clear();
    SoftSegments::DestroyCapsulesBelow(GetObject());
}

// The strings are the names the fields are registered under. m_drivers and m_warned are left out
// because they are working state of a running instance.
void SoftSurface::Describe(nudge::TypeBuilder<SoftSurface>& t) {
    t.Field("splineOffset", &SoftSurface::splineOffset);
    t.Field("colliderRadius", &SoftSurface::colliderRadius);
    t.Field("axisOffset", &SoftSurface::axisOffset);
    t.Field("jointsParent", &SoftSurface::jointsParent);
    t.Field("spriteShapeController", &SoftSurface::spriteShapeController);
    t.Field("anchorSpringDamp", &SoftSurface::anchorSpringDamp);
    t.Field("anchorSpringFrequency", &SoftSurface::anchorSpringFrequency);
    t.Field("anchorStepsToSkip", &SoftSurface::anchorStepsToSkip);
    t.Field("points", &SoftSurface::points);
    t.Field("radius", &SoftSurface::radius);
    t.Field("overlapMargin", &SoftSurface::overlapMargin);
    t.Field("offset", &SoftSurface::offset);
    t.Field("limits", &SoftSurface::limits);
    t.Field("layer", &SoftSurface::layer);
    t.Field("physicsMaterial", &SoftSurface::physicsMaterial);
    t.Field("colliders", &SoftSurface::colliders);
    t.Field("canApplyRigidity", &SoftSurface::canApplyRigidity);
    t.Field("rigidity", &SoftSurface::rigidity);
    t.Field("canUseOriginalScale", &SoftSurface::canUseOriginalScale);
}

NUDGE_REGISTER_COMPONENT(SoftSurface)

} // namespace game
