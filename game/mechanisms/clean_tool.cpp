/*
 * Turns contacts of the tool's body into Cleaned calls on whatever carries a Cleanable, and hides
 * the tool's marker when the player grabs it. The two paths share no state: drag events come over
 * the bus while the component is enabled, contacts come from physics, so an item is cleaned
 * whether or not the tool is being dragged.
 */
#include "game/mechanisms/clean_tool.h"

#include "engine/content/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/core/event_manager.h"
#include "game/input/quadeo.h"
#include "game/mechanisms/cleanable.h"

namespace game {

void CleanTool::OnEnable() {
    EventManager::OnDragStart.SubscribeWhileEnabled(this, &CleanTool::DragStart);
    EventManager::OnDragEnd.SubscribeWhileEnabled(this, &CleanTool::DragEnd);
}

void CleanTool::DragStart(QUADEO* quadeo) {
    // The null test comes first because a null quadeo would otherwise match a tool that has no
    // QUADEO.
    if (!quadeo || quadeo != GetObject().GetComponent<QUADEO>()) return;
    if (nudge::SceneObject* e = ellipse.Get(); e && e->ActiveSelf()) e->SetActive(false);
}

void CleanTool::DragEnd() {}

void CleanTool::OnCollisionEnter(const nudge::Collision2D& collision) {
    // The item is the object of the other collider's body (or of the collider without one).
    nudge::SceneObject* other = collision.rigidbody  ? &collision.rigidbody->GetObject()
                                : collision.collider ? &collision.collider->GetObject()
                                                     : nullptr;
    if (!other) return;
    // Touching the same item again is harmless, since Cleaned returns early after its first run.
    if (Cleanable* item = other->GetComponent<Cleanable>()) item->Cleaned();
}

void CleanTool::Describe(nudge::TypeBuilder<CleanTool>& t) {
    t.Field("ellipse", &CleanTool::ellipse);
    t.Operation("DragEnd", &CleanTool::DragEnd);
}

NUDGE_REGISTER_COMPONENT(CleanTool)

} // namespace game
