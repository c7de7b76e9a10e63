/*
 * Ties one grabbable body to the shared drag events on EventManager. OnCreate gathers the body's
 * colliders, which ChangeLayer walks later; OnEnable subscribes to the events, and each handler
 * passes its event on to the body's own callback list. A drag start is filtered by identity, while
 * a drag end carries no body and so reaches every subscribed instance whose canReceiveCallbacks is
 * still set.
 */
#include "game/input/quadeo.h"

#include "engine/content/type_registry.h"
#include "engine/content/layer.h"
#include "engine/physics/collider_2d.h"
#include "game/core/event_manager.h"

namespace game {

namespace {
// Colliders of obj and its active descendants, depth first. Walks the active flags itself: when
// a template is built, this runs before the children's own activation has been recorded.
void CollectColliders(const nudge::SceneObject& obj, std::vector<nudge::Handle<nudge::Collider2D>>& out) {
    // An inactive object cuts off its whole subtree, so colliders below it stay out of the list
    // even when their own objects are switched on.
    if (!obj.ActiveSelf()) return;
    for (nudge::Collider2D* c : obj.GetComponents<nudge::Collider2D>()) out.emplace_back(c);
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectColliders(*obj.Child(i), out);
}
} // namespace

void QUADEO::OnCreate() {
    // colliders is also a content field, so whatever it already holds is dropped before the walk
    // fills it.
    colliders.clear();
    CollectColliders(GetObject(), colliders);
}

void QUADEO::OnEnable() {
    EventManager::OnDragStart.SubscribeWhileEnabled(this, &QUADEO::DragStart);
    EventManager::OnDragEnd.SubscribeWhileEnabled(this, &QUADEO::DragEnd);
}

void QUADEO::DragStart(QUADEO* quadeo) {
    // A null quadeo never equals this, so a drag reported without one notifies no body.
    if (!canReceiveCallbacks || quadeo != this) return;
    if (nudge::SceneObject* e = ellipse.Get(); e && e->ActiveSelf()) e->SetActive(false);
    OnDragStart.Invoke();
}

void QUADEO::DragEnd() {
    if (canReceiveCallbacks) OnDragEnd.Invoke();
}

void QUADEO::ChangeLayer(int layer) {
    // Handles whose collider is gone are skipped. The layer goes to each collider's own object, so
    // objects without a collider keep theirs.
    for (const auto& h : colliders)
        if (nudge::Collider2D* c = h.Get()) c->GetObject().SetLayer(layer);
}

void QUADEO::SetLayerForAllChildren(const std::string& layerToSet) {
    int layer = nudge::LayerNames::Find(layerToSet);
    if (layer < 0) return;
    nudge::SceneObject& self = GetObject();
    self.SetLayer(layer);
    for (size_t i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetLayer(layer);
}

void QUADEO::SetTagForAllChildren(const std::string& tagToSet) {
    nudge::SceneObject& self = GetObject();
    self.SetTag(tagToSet);
    for (size_t i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetTag(tagToSet);
}

void QUADEO::StopSendingCallbacks() {
    // Emptying the lists is not enough on its own: the flag also holds back listeners that are
    // added later, since both handlers test it before invoking.
    canReceiveCallbacks = false;
    OnDragStart.RemoveAllListeners();
    OnDragEnd.RemoveAllListeners();
}

void QUADEO::EndDragManually() { EventManager::DoFireDragEndManually(); }

void QUADEO::Describe(nudge::TypeBuilder<QUADEO>& t) {
    // Content files refer to members by these quoted names, so renaming a member must leave its
    // string unchanged.
    t.Field("colliders", &QUADEO::colliders);
    t.Field("ellipse", &QUADEO::ellipse);
    t.Field("OnDragStart", &QUADEO::OnDragStart);
    t.Field("OnDragEnd", &QUADEO::OnDragEnd);
    t.Field("canReceiveCallbacks", &QUADEO::canReceiveCallbacks);
    t.Operation("DragStart", &QUADEO::DragStart);
    t.Operation("DragEnd", &QUADEO::DragEnd);
    t.Operation("ChangeLayer", &QUADEO::ChangeLayer);
    t.Operation("SetLayerForAllChildren", &QUADEO::SetLayerForAllChildren);
    t.Operation("SetTagForAllChildren", &QUADEO::SetTagForAllChildren);
    t.Operation("StopSendingCallbacks", &QUADEO::StopSendingCallbacks);
    t.Operation("EndDragManually", &QUADEO::EndDragManually);
}

NUDGE_REGISTER_COMPONENT(QUADEO)

} // namespace game
