/*
 * Frees a pinned item in two stages: OnStart gathers the item's own QUADEO and hinges as handles,
 * and Cleaned later works through those handles to unpin the item and hand it to the player.
 */
#include "game/mechanisms/cleanable.h"

#include "engine/content/type_registry.h"
#include "game/input/quadeo.h"

namespace game {

void Cleanable::OnStart() {
    _quadeo = GetObject().GetComponent<QUADEO>();
    // Handles loaded from content are dropped first, so no hinge is listed twice.
    joints.clear();
    for (nudge::HingeJoint2D* j : GetObject().GetComponents<nudge::HingeJoint2D>()) joints.emplace_back(j);
}

void Cleanable::Cleaned() {
    // _isCleaned is also a content field; an item loaded with it true ignores the call.
    if (_isCleaned) return;
    // Joints are the one thing a mechanism destroys; the removal waits for the end of the frame.
    for (const auto& h : joints)
        if (nudge::HingeJoint2D* j = h.Get()) j->Destroy();
    GetObject().SetLayer(kDraggableLayer);
    if (QUADEO* q = _quadeo.Get()) q->SetEnabled(true);
    if (nudge::SceneObject* e = ellipse.Get()) e->SetActive(true);
    _isCleaned = true;
}

void Cleanable::Describe(nudge::TypeBuilder<Cleanable>& t) {
    t.Field("_quadeo", &Cleanable::_quadeo);
    t.Field("joints", &Cleanable::joints);
    t.Field("ellipse", &Cleanable::ellipse);
    t.Field("_isCleaned", &Cleanable::_isCleaned);
    t.Operation("Cleaned", &Cleanable::Cleaned);
}

NUDGE_REGISTER_COMPONENT(Cleanable)

} // namespace game
