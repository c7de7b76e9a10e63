#pragma once
// The draggable-body behaviour: gives a body the player can grab an identity in drag events,
// drag-start and drag-end callback lists, a hint marker hidden on the first grab, and operations
// that move all of its colliders to another layer or tag.

#include <string>
#include <vector>

#include "engine/content/callback_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace nudge {
class Collider2D;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the root object of a draggable body. Listens to the drag events while active.
class QUADEO : public nudge::Behaviour {
public:
    /// Every collider on this object and its active descendants, collected on creation.
    std::vector<nudge::Handle<nudge::Collider2D>> colliders;
    /// Optional hint marker; deactivated the first time this body is grabbed.
    nudge::Handle<nudge::SceneObject> ellipse;
    /// Invoked when this body is grabbed.
    nudge::CallbackList<> OnDragStart;
    /// Invoked when a drag ends (of this body, or any drag-end on the bus).
    nudge::CallbackList<> OnDragEnd;
    /// When false the body ignores drag start and end; cleared for good by StopSendingCallbacks.
    bool canReceiveCallbacks = true;

    /// Bus listener: when quadeo is this body, hides ellipse and invokes OnDragStart.
    void DragStart(QUADEO* quadeo);
    /// Bus listener: invokes OnDragEnd.
    void DragEnd();
    /// Moves the object of every collider in colliders to layer (0..31).
    void ChangeLayer(int layer);
    /// Puts this object and its direct children (not deeper) on the layer with that name; an
    /// unknown name changes nothing.
    void SetLayerForAllChildren(const std::string& layerToSet);
    /// Sets the tag of this object and of its direct children (not deeper).
    void SetTagForAllChildren(const std::string& tagToSet);
    /// Stops drag callbacks for good and drops the run-time listeners of both lists.
    void StopSendingCallbacks();
    /// Asks the drag input to release the held body now (fires OnDragEndManually).
    void EndDragManually();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<QUADEO>& t);
    const char* TypeName() const override { return "QUADEO"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace game
