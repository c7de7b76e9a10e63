#pragma once
// A jelly outline: a closed spline shape whose points follow a ring of small capsule bodies,
// hinged to each other and held by springs to anchors at their authored places. The ring is
// built once by the authoring commands and saved in the template; at run time this only copies
// the segments into the spline, on creation and every frame.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "game/softbody/soft_outline.h"

namespace nudge {
template <typename T>
class TypeBuilder;
class Collider2D;
class SplineShapeRenderer;
} // namespace nudge

namespace game {

class SoftSurface : public nudge::Behaviour {
public:
    // --- simulation ---------------------------------------------------------------------------
    /// Extra outward push of the fallback placement of a spline point.
    float splineOffset = 0.5f;
    /// Thickness of the current point's collider (capsule height or circle radius), read every frame.
    float colliderRadius = 0.1f;
    /// Distance by which a spline point sits below its segment (against the segment's up).
    float axisOffset = 0.2f;
    /// The child "joints" that holds the segments.
    nudge::Handle<nudge::SceneObject> jointsParent;
    /// The spline shape that is driven.
    nudge::Handle<nudge::SplineShapeRenderer> spriteShapeController;
    /// Damping ratio and frequency of the anchor springs.
    float anchorSpringDamp = 0.0f;
    float anchorSpringFrequency = 1.0f;
    /// Segments skipped between two anchored ones (0: every segment is anchored).
    int anchorStepsToSkip = 0;
    /// The segment colliders; entry i drives spline point i.
    std::vector<nudge::Handle<nudge::Collider2D>> points;
    // --- generator ------------------------------------------------------------------------------
    /// Capsule height of a generated segment, and the unit of the overlap margin.
    float radius = 0.25f;
    /// A segment's capsule is longer than its chord by overlapMargin × radius.
    float overlapMargin = 1.0f;
    /// Distance by which a segment is moved along its normal from the spline point.
    float offset = 0.0f;
    /// Hinge limits between consecutive segments: x = min, y = max (degrees).
    nudge::Vec2 limits{-10.0f, 10.0f};
    /// Physics layer of generated segments.
    int layer = 0;
    /// Surface of every generated capsule.
    nudge::PhysicsMaterial2D physicsMaterial;
    /// The capsules of the last generation, in spline order.
    std::vector<nudge::Handle<nudge::Collider2D>> colliders;
    // --- testing --------------------------------------------------------------------------------
    /// Pin every segment's centre of mass and inertia each frame.
    bool canApplyRigidity = true;
    /// Rotational inertia the rigidity step gives every segment.
    float rigidity = 1.0f;
    /// Scale tangents by the real distances to the neighbours instead of 0.33.
    bool canUseOriginalScale = false;

    // --- authoring commands -----------------------------------------------------------------
    /// Fills the spline shape, "joints" and points from the children.
    void CacheValues();
    /// Builds the "Anchors" object (layer 6, static body) and a zero-length spring per anchored segment.
    void GenerateAnchors();
    /// GenerateCapsuleColliders, then AddPhyx.
    void BuildSoftBody();
    /// One capsule segment per spline chord, in spline order (replaces the earlier ones).
    void GenerateCapsuleColliders();
    /// A limited hinge from every segment to the previous one (segment 0 to the last).
    void AddPhyx();
    /// Destroys every capsule segment below this object, at once.
    void DestroyExistingColliders();

    /// Copies the segments into the spline (creation and every frame).
    void UpdateVertices();

    static void Describe(nudge::TypeBuilder<SoftSurface>& t);
    const char* TypeName() const override { return "SoftSurface"; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// Hooks of the twin generator: before the point-count check, and after the old segments are gone.
    virtual void BeforeGenerate() {}
    virtual void AfterDestroyingColliders() {}
    /// The first spline shape on this object or below it.
    nudge::SplineShapeRenderer* FindSplineShape() const;

private:
    std::vector<nudge::Collider2D*> m_drivers; // this frame's segments, kept to spare an allocation
    bool m_warned = false;
};

} // namespace game
