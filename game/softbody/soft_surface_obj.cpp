/*
 * Fills in what the base generator needs before it can run: a spline shape and a parent for the
 * segments. Both overrides are called from SoftSurface::GenerateCapsuleColliders, one before the
 * shape is read and the other before the first segment is made.
 */
#include "game/softbody/soft_surface_obj.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/spline_shape_renderer.h"

namespace game {

// An assigned shape is kept. If the search finds nothing the handle stays empty, and the base
// generator logs its error and stops.
void SoftSurfaceObj::BeforeGenerate() {
    if (!spriteShapeController.Get()) spriteShapeController = FindSplineShape();
}

void SoftSurfaceObj::AfterDestroyingColliders() {
    // With a live parent nothing is created and the surface is not moved either.
    if (jointsParent.Get()) return;
    nudge::SceneObject* joints = GetObject().GetEngine().CreateObject("joints");
    joints->SetPosition({0.0f, 0.0f, 0.0f});
    jointsParent = joints;
    joints->SetParent(&GetObject(), true);
    // This must come before the segments are made, because the generator takes spline-local
    // positions as world positions.
    GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Does not call the base version, so a field added to SoftSurface::Describe needs its own line
// here.
void SoftSurfaceObj::Describe(nudge::TypeBuilder<SoftSurfaceObj>& t) {
    t.Field("splineOffset", &SoftSurfaceObj::splineOffset);
    t.Field("axisOffset", &SoftSurfaceObj::axisOffset);
    t.Field("spriteShapeController", &SoftSurfaceObj::spriteShapeController);
    t.Field("anchorSpringDamp", &SoftSurfaceObj::anchorSpringDamp);
    t.Field("anchorSpringFrequency", &SoftSurfaceObj::anchorSpringFrequency);
    t.Field("anchorStepsToSkip", &SoftSurfaceObj::anchorStepsToSkip);
    t.Field("points", &SoftSurfaceObj::points);
    t.Field("colliderRadius", &SoftSurfaceObj::colliderRadius);
    t.Field("radius", &SoftSurfaceObj::radius);
    t.Field("overlapMargin", &SoftSurfaceObj::overlapMargin);
    t.Field("offset", &SoftSurfaceObj::offset);
    t.Field("jointsParent", &SoftSurfaceObj::jointsParent);
    t.Field("limits", &SoftSurfaceObj::limits);
    t.Field("layer", &SoftSurfaceObj::layer);
    t.Field("physicsMaterial", &SoftSurfaceObj::physicsMaterial);
    t.Field("colliders", &SoftSurfaceObj::colliders);
    t.Field("canApplyRigidity", &SoftSurfaceObj::canApplyRigidity);
    t.Field("rigidity", &SoftSurfaceObj::rigidity);
    t.Field("canUseOriginalScale", &SoftSurfaceObj::canUseOriginalScale);
}

NUDGE_REGISTER_COMPONENT(SoftSurfaceObj)

} // namespace game
