#pragma once
// The drag input: a press on a dynamic body attaches a spring joint to it whose free end follows
// the finger, raises the body's drag while it is held, draws a line from the finger to the body
// and moves an optional hand graphic with the finger.

#include <vector>

#include "engine/content/layer.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace nudge {
class Camera;
class Collider2D;
class LineRenderer;
class SpringJoint2D;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

class QUADEO;

/// One per game scene, on the object the level flow switches on 0.5 s after each level start.
class Dragger : public nudge::Behaviour {
public:
    /// Linear drag given to the grabbed body while it is held.
    float Drag = 10.0f;
    /// Angular drag given to the grabbed body while it is held.
    float AngularDrag = 5.0f;
    /// Template line copied under a created spring-joint object (optional).
    nudge::Handle<nudge::LineRenderer> SpringRenderer;
    /// Layers whose colliders can be grabbed (must leave out layer 2, reached bodies).
    nudge::LayerMask dragLayerMask;
    /// Radius in world units of the grab search around the touch point.
    float circleCastRadius = 0.25f;
    /// Number in the name of the next created spring-joint object.
    int m_SpringCount = 1;
    /// The joint that pulls the held body: this object's own, else created on the first grab.
    nudge::Handle<nudge::SpringJoint2D> m_SpringJoint;
    /// The line from the joint to the held body: this object's own, else the copy of SpringRenderer.
    nudge::Handle<nudge::LineRenderer> m_SpringRenderer;
    /// Optional screen-space hand graphic that follows the finger.
    nudge::Handle<nudge::SceneObject> hand;
    /// Collider chosen by the last grab search (kept when a later search finds nothing).
    nudge::Handle<nudge::Collider2D> closestCollider;
    /// The main camera, taken before the first frame.
    nudge::Handle<nudge::Camera> mainCamera;
    /// The draggable body of the most recent drag (none if that body had none); kept after it ends.
    nudge::Handle<QUADEO> quadeo;
    /// Current target point of the joint (world x, y).
    nudge::Vec2 jointAttachPos;

    /// Releases the held body now (also the OnDragEndManually listener): the spring lets go, the
    /// last grabbed body's drag-end callbacks run and the line is hidden.
    void EndDrag();

    /// The collider whose object position is nearest to point (ties: the earlier one); nullptr
    /// for an empty list.
    static nudge::Collider2D* FindClosestCollider2D(const std::vector<nudge::Collider2D*>& colliders,
                                                    nudge::Vec2 point);

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Dragger>& t);
    const char* TypeName() const override { return "Dragger"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void CacheComponents();
    void UpdatePinnedSprings();
    void CreateSpringJoint();
    /// The held body's drag routine: one step per frame until the pointer is released.
    nudge::Routine DragObject(float distance);
    /// World-space origin of the main camera's ray through the pointer.
    nudge::Vec3 PointerRayOrigin() const;
    void UpdateHand();
};

} // namespace game
