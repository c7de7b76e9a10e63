/*
 * Turns a touch into a hinge joint and keeps track of the joints it made. Both physics handlers
 * lead to CreateJoint, with shouldUseTrigger choosing which one acts, and content can call it by
 * name too. The joints list and isAttached are shared state: CreateJoint fills them, OnJointBreak
 * and ResetStickySurface release them. Callbacks and the message come last, once the new joint is
 * set up and listed.
 */
#include "game/joints/sticky_surface.h"

#include <algorithm>
#include <optional>

#include "engine/content/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/audio/sounds_controller.h"
#include "game/joints/object_message.h"
#include "game/joints/sticky_item.h"

namespace game {

void StickySurface::OnTriggerEnter(nudge::Collider2D& other) {
    if (shouldUseTrigger) CreateJoint(&other.GetObject());
}

void StickySurface::OnCollisionEnter(const nudge::Collision2D& collision) {
    if (shouldUseTrigger || !collision.collider) return;
    nudge::RigidBody2D* body = collision.rigidbody;
    // The body's object is preferred over the collider's, so the tag and layer tests see the
    // object that owns the body when the collider sits on another one.
    CreateJoint(body ? &body->GetObject() : &collision.collider->GetObject());
}

void StickySurface::CreateJoint(nudge::SceneObject* collidedObj) {
    if (!collidedObj) return;
    if (!canStickToMultipleSurfaces && isAttached) return;
    // Equal strings switch the tag test off: with the defaults "Quadeo" and "Any" the tag is
    // compared, with "Any" in both it is not.
    if (tagToDetect != ignoreTagKey && !collidedObj->CompareTag(tagToDetect)) return;
    if (!layersToDetect.Contains(collidedObj->Layer())) return;
    // Set before the callbacks below, so a nested CreateJoint call from one of them is refused
    // unless several bodies are allowed.
    isAttached = true;

    nudge::Handle<StickySurface> self(this);
    auto* joint = GetObject().AddComponent<nudge::HingeJoint2D>();
    nudge::Handle<nudge::HingeJoint2D> jointHandle(joint);
    nudge::RigidBody2D* body = collidedObj->GetComponent<nudge::RigidBody2D>();
    joint->SetConnectedBody(body);
    joint->SetBreakForce(breakForce);
    joint->SetUseLimits(canUseLimits);
    if (canUseLimits) joint->SetLimits({lowerLimit, upperLimit});
    if (!canAutoConfigureAnchor) {
        joint->SetAutoConfigureConnectedAnchor(false);
        // The sticky point is looked up through the rigid body; without one, connectedAnchor is
        // used.
        const StickyItem* item = body ? body->GetObject().GetComponent<StickyItem>() : nullptr;
        joint->SetConnectedAnchor(item ? item->StickyAnchors() : connectedAnchor);
    }
    if (shouldMakeChild) collidedObj->SetParent(&GetObject(), true);
    SoundsController::PlaySound(sfx);
    joints.push_back(jointHandle);

    // Callbacks may destroy the caught object or this surface, so both are held by handle and
    // checked before either is used again.
    nudge::Handle<nudge::SceneObject> stuck(collidedObj);
    onJointCreate.Invoke();
    if (!self) return;
    if (canSendMessageToConnectedBody && stuck) {
        std::optional<float> arg;
        if (canSendParameterWithMessage) arg = messageParameter;
        SendObjectMessage(*stuck, messageToSend, arg);
    }
}

void StickySurface::OnJointBreak(nudge::Joint2D& joint) {
    // Matched by address; a joint that is not in the list leaves the surface's state alone.
    auto it = std::find_if(joints.begin(), joints.end(), [&](const auto& h) { return h.Get() == &joint; });
    if (it == joints.end()) return;
    joints.erase(it);
    // With two joints listed, the first break keeps the surface attached and the second frees it.
    if (joints.empty()) isAttached = false;
}

void StickySurface::ResetStickySurface(bool canDisableConnectedBodies) {
    // Walks a copy, because deactivating a body can run code that changes joints and would upset
    // the loop.
    for (const auto& h : std::vector<nudge::Handle<nudge::HingeJoint2D>>(joints)) {
        nudge::HingeJoint2D* joint = h.Get();
        if (!joint) continue;
        if (canDisableConnectedBodies)
            if (nudge::RigidBody2D* body = joint->ConnectedBody().Get()) body->GetObject().SetActive(false);
        // Looked up again, since deactivating the body may have removed the joint.
        if (nudge::HingeJoint2D* still = h.Get()) still->SetEnabled(false);
    }
    joints.clear();
    isAttached = false;
}

void StickySurface::Describe(nudge::TypeBuilder<StickySurface>& t) {
    t.Field("tagToDetect", &StickySurface::tagToDetect);
    t.Field("ignoreTagKey", &StickySurface::ignoreTagKey);
    t.Field("layersToDetect", &StickySurface::layersToDetect);
    t.Field("shouldUseTrigger", &StickySurface::shouldUseTrigger);
    t.Field("shouldMakeChild", &StickySurface::shouldMakeChild);
    t.Field("breakForce", &StickySurface::breakForce);
    t.Field("canStickToMultipleSurfaces", &StickySurface::canStickToMultipleSurfaces);
    t.Field("sfx", &StickySurface::sfx);
    t.Field("canUseLimits", &StickySurface::canUseLimits);
    t.Field("lowerLimit", &StickySurface::lowerLimit);
    t.Field("upperLimit", &StickySurface::upperLimit);
    t.Field("canAutoConfigureAnchor", &StickySurface::canAutoConfigureAnchor);
    t.Field("connectedAnchor", &StickySurface::connectedAnchor);
    t.Field("canSendMessageToConnectedBody", &StickySurface::canSendMessageToConnectedBody);
    t.Field("messageToSend", &StickySurface::messageToSend);
    t.Field("canSendParameterWithMessage", &StickySurface::canSendParameterWithMessage);
    t.Field("messageParameter", &StickySurface::messageParameter);
    t.Field("onJointCreate", &StickySurface::onJointCreate);
    t.Field("joints", &StickySurface::joints);
    t.Field("isAttached", &StickySurface::isAttached);
    t.Operation("CreateJoint", &StickySurface::CreateJoint);
    t.Operation("ResetStickySurface", &StickySurface::ResetStickySurface);
    // Checked only while sending is switched on, so an unused messageToSend adds no note.
    t.ContentNotes([](const StickySurface& s, std::vector<std::string>& notes) {
        if (s.canSendMessageToConnectedBody && !AnyTypeHasOperation(s.messageToSend))
            notes.push_back("messageToSend \"" + s.messageToSend +
                            "\" is an operation of no registered component: the message is skipped");
    });
}

NUDGE_REGISTER_COMPONENT(StickySurface)

} // namespace game
