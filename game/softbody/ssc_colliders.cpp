/*
 * Lays capsule segments along the chords of a spline shape and keeps their objects in colliders.
 * Starting the component regenerates the segments without adding hinges; BuildSoftBody is the path
 * that does both, in that order, because AddPhyx reads the list that generation fills.
 */
#include "game/softbody/ssc_colliders.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/render/spline_shape_renderer.h"
#include "game/softbody/soft_segments.h"

namespace game {

void SSC_Colliders::OnStart() { GenerateCapsuleColliders(); }

void SSC_Colliders::BuildSoftBody() {
    GenerateCapsuleColliders();
    AddPhyx();
}

void SSC_Colliders::GenerateCapsuleColliders() {
    nudge::SplineShapeRenderer* shape = spriteShapeController.Get();
    // Returning before the old segments are destroyed keeps them when the shape is missing or too
    // short.
    if (!shape || shape->spline.GetPointCount() < 2) {
        nudge::Log::Error("SSC_Colliders on \"" + GetObject().Name() +
                          "\": the spline shape has too few points to build colliders (at least 2)");
        return;
    }
    DestroyExistingColliders();
    // The last chord runs back to point 0, so 5 points give 5 segments.
    for (int i = 0; i < shape->spline.GetPointCount(); ++i) {
        const int count = shape->spline.GetPointCount();
        nudge::CapsuleCollider2D* capsule =
            SoftSegments::MakeSegment(GetObject().GetEngine(), i + 1, shape->spline.GetPosition(i),
                                      shape->spline.GetPosition((i + 1) % count), offset, radius, overlapMargin);
        capsule->GetObject().SetParent(&GetObject(), true);
        colliders.push_back(&capsule->GetObject());
    }
}

// Segments that no longer exist are skipped, and the hinges then join the remaining ones in list
// order.
void SSC_Colliders::AddPhyx() {
    std::vector<nudge::SceneObject*> segments;
    for (const auto& h : colliders)
        if (nudge::SceneObject* o = h.Get()) segments.push_back(o);
    SoftSegments::AddHinges(segments, -10.0f, 10.0f);
}

// Searches the hierarchy instead of the list, so active capsules saved below this object are
// removed too, not just those made by this instance.
void SSC_Colliders::DestroyExistingColliders() {
    colliders.clear();
    colliders = {};
    SoftSegments::DestroyCapsulesBelow(GetObject());
}

void SSC_Colliders::Describe(nudge::TypeBuilder<SSC_Colliders>& t) {
    t.Field("radius", &SSC_Colliders::radius);
    t.Field("overlapMargin", &SSC_Colliders::overlapMargin);
    t.Field("offset", &SSC_Colliders::offset);
    t.Field("spriteShapeController", &SSC_Colliders::spriteShapeController);
    t.Field("colliders", &SSC_Colliders::colliders);
}

NUDGE_REGISTER_COMPONENT(SSC_Colliders)

} // namespace game
