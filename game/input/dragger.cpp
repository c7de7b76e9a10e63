/*
 * Lets the player pull physics bodies with the pointer through a spring joint. On a press,
 * OnUpdate picks the collider nearest the touch point, connects its body to the joint and starts
 * DragObject, which moves the joint's free end toward the pointer once per frame until release.
 * EndDrag cuts the connection, invokes the drag-end callbacks and hides the spring line; the
 * routine, the manual drag-end event and content can call it. The joint's connected body tells the
 * routine and the line drawing whether a drag is still on.
 */
#include "game/input/dragger.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/input/extension_methods.h"
#include "game/input/quadeo.h"
#include "game/input/ui_utils.h"

namespace game {

namespace {

// Smoothing of the spring's free end and of the hand graphic toward the finger.
float FollowFactor() { return nudge::math::Clamp01(nudge::Time::DeltaTime() * 10.0f); }

nudge::Vec2 XY(nudge::Vec3 v) { return {v.x, v.y}; }

// The hand is an interface element when it has a rect transform (screen pixels through the
// canvas), else a plain object whose x, y are the screen point.
nudge::Vec2 HandScreenPosition(const nudge::SceneObject& hand) {
    if (auto* rt = hand.GetComponent<nudge::RectTransform>()) {
        return nudge::UiEventSystem::CanvasToScreen(rt->AnchoredPosition());
    }
    return XY(hand.Position());
}

void SetHandScreenPosition(nudge::SceneObject& hand, nudge::Vec2 screen) {
    if (auto* rt = hand.GetComponent<nudge::RectTransform>()) {
        // HandScreenPosition reads the anchored position as a canvas point without looking at the
        // anchors, so both are pinned to (0, 0) before the position is written.
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetAnchoredPosition(nudge::UiEventSystem::ScreenToCanvas(screen));
        return;
    }
    nudge::Vec3 p = hand.Position();
    hand.SetPosition({screen.x, screen.y, p.z});
}

} // namespace

void Dragger::OnCreate() { CacheComponents(); }

void Dragger::CacheComponents() {
    // A handle that is already set keeps its target; the lookup on the own object just fills gaps.
    if (!m_SpringJoint) m_SpringJoint = GetObject().GetComponent<nudge::SpringJoint2D>();
    if (!m_SpringRenderer) m_SpringRenderer = GetObject().GetComponent<nudge::LineRenderer>();
}

void Dragger::OnEnable() { EventManager::OnDragEndManually.SubscribeWhileEnabled(this, &Dragger::EndDrag); }

void Dragger::OnStart() { mainCamera = nudge::Camera::Main(); }

// Takes x and y from the pointer's world point and z from the main camera, or 0 when there is no
// camera.
nudge::Vec3 Dragger::PointerRayOrigin() const {
    nudge::Vec2 world = nudge::Input::ScreenToWorld(nudge::Input::PointerPosition());
    float z = 0.0f;
    if (nudge::Camera* cam = mainCamera.Get()) z = cam->GetObject().Position().z;
    return {world.x, world.y, z};
}

// Measures to the position of each collider's object, not to its outline, so a large collider can
// lose to a small one under the same touch. Distances 2, 1.5, 1.5 give the second entry.
nudge::Collider2D* Dragger::FindClosestCollider2D(const std::vector<nudge::Collider2D*>& colliders, nudge::Vec2 point) {
    if (colliders.empty()) return nullptr;
    if (colliders.size() == 1) return colliders[0];
    nudge::Collider2D* best = nullptr;
    float bestDistance = 0.0f;
    for (nudge::Collider2D* c : colliders) {
        if (!c) continue;
        float d = nudge::Vec2::Distance(XY(c->GetObject().Position()), point);
        // Strictly smaller only: on a tie the earlier collider of the query keeps its place.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void Dragger::OnUpdate() {
    // Comes before the press test because the line must follow the body in frames without a new
    // press too.
    UpdatePinnedSprings();
    if (!nudge::Input::GetPointerDown()) return;

    nudge::Vec3 origin = PointerRayOrigin();
    // The camera looks straight down z: the ray has no x/y direction, so the cast tests the
    // colliders under the circle at the touch point.
    nudge::RaycastHit2D hit = nudge::Physics2D::CircleCast(XY(origin), circleCastRadius, nudge::Vec2{0.0f, 0.0f},
                                                           nudge::Physics2D::kMaxCastDistance, dragLayerMask.bits);
    if (hit) {
        std::vector<nudge::Collider2D*> found =
            nudge::Physics2D::OverlapCircleAll(hit.point, circleCastRadius, dragLayerMask.bits);
        // The overlap query is centred on the hit point, but nearness is judged from the touch
        // point.
        if (!found.empty()) closestCollider = FindClosestCollider2D(found, XY(origin));
    }

    nudge::Collider2D* collider = closestCollider.Get();
    if (!collider) return;
    nudge::RigidBody2D* body = collider->AttachedRigidbody();
    // A collider without a body has nothing to pull, and a kinematic body does not respond to
    // spring forces.
    if (!body || body->BodyType() == nudge::BodyType2D::Kinematic) return;

    // Built at the first grab that finds no joint, then reused by later grabs.
    if (!m_SpringJoint) CreateSpringJoint();
    nudge::SpringJoint2D* joint = m_SpringJoint.Get();
    if (!joint) return;

    // Puts the free end on the grabbed object first; DragObject then draws it toward the pointer,
    // so the pull builds up gradually.
    joint->GetObject().SetPosition(collider->GetObject().Position());
    joint->SetAnchor({0.0f, 0.0f});
    joint->SetConnectedBody(body);

    // UpdatePinnedSprings skips a disabled line, so it must be enabled for the spring to be drawn.
    if (nudge::LineRenderer* line = m_SpringRenderer.Get()) line->SetEnabled(true);

    nudge::Vec3 target = collider->GetObject().Position();
    nudge::Vec3 d{target.x - origin.x, target.y - origin.y, target.z - origin.z};
    StartRoutine(DragObject(d.Length()));
}

void Dragger::CreateSpringJoint() {
    nudge::Engine& engine = GetEngine();
    nudge::SceneObject* jointObject =
        engine.CreateObject("Rigidbody dragger-" + std::to_string(m_SpringCount), &GetObject());
    jointObject->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* body = jointObject->AddComponent<nudge::RigidBody2D>();
    // Kinematic, so the spring's pull cannot move this end; DragObject places it by hand.
    body->SetBodyType(nudge::BodyType2D::Kinematic);
    m_SpringJoint = jointObject->AddComponent<nudge::SpringJoint2D>();
    m_SpringCount += 1;
    if (nudge::LineRenderer* tmpl = SpringRenderer.Get()) {
        nudge::InstantiateOptions keep;
        keep.keepWorldPose = true;
        nudge::SceneObject* copy = nudge::Instantiate(tmpl->GetObject(), jointObject, keep);
        // From here on the copy is drawn and hidden, and the template stays as it was. Without a
        // template, a line found by CacheComponents stays in use.
        if (copy) m_SpringRenderer = copy->GetComponent<nudge::LineRenderer>();
    }
}

// Runs for one drag, across frames. It swaps the body's damping for the drag values, then follows
// the pointer until it is released.
nudge::Routine Dragger::DragObject(float distance) {
    float oldDrag = 0.0f;
    float oldAngularDrag = 0.0f;
    if (nudge::SpringJoint2D* joint = m_SpringJoint.Get())
        if (nudge::RigidBody2D* body = joint->ConnectedBody().Get()) {
            // The old values live in the routine's own frame, so they last until the release below
            // puts them back.
            oldDrag = body->Drag();
            oldAngularDrag = body->AngularDrag();
            body->SetDrag(Drag);
            body->SetAngularDrag(AngularDrag);
            quadeo = body->GetObject().GetComponentInParent<QUADEO>();
            if (QUADEO* q = quadeo.Get()) EventManager::DoFireDragStart(q);
        }

    while (true) {
        nudge::SpringJoint2D* joint = m_SpringJoint.Get();
        // Looked up again in each pass because EndDrag may have cut the connection since the last
        // frame.
        nudge::RigidBody2D* connected = joint ? joint->ConnectedBody().Get() : nullptr;
        if (!nudge::Input::GetPointer()) {
            // With nothing connected the routine just finishes, so a drag already ended through
            // EndDrag does not invoke the callbacks a second time on release.
            if (connected) {
                connected->SetDrag(oldDrag);
                connected->SetAngularDrag(oldAngularDrag);
                EndDrag();
            }
            co_return;
        }

        // The point at distance along the camera ray; the ray runs along z, so only its origin's
        // x, y matter.
        nudge::Vec3 origin = PointerRayOrigin();
        jointAttachPos = XY(origin);
        (void)distance;
        if (joint) {
            nudge::SceneObject& jo = joint->GetObject();
            // Covers a share of the remaining gap: a 0.02 s frame gives a factor of 0.2, so a gap
            // of 5 units shrinks to 4. From 0.1 s upward the factor is clamped to 1 and the end
            // lands on the pointer.
            nudge::Vec2 next = nudge::Vec2::Lerp(XY(jo.Position()), jointAttachPos, FollowFactor());
            jo.SetPosition({next.x, next.y, 0.0f});
        }

        // The connection was lost while the pointer is still held: hide the line and forget the
        // collider, but keep looping until release.
        if (!connected && m_SpringRenderer) {
            m_SpringRenderer->SetEnabled(false);
            closestCollider.Reset();
        }
        co_await nudge::NextFrame();
    }
}

void Dragger::EndDrag() {
    // Cut before the callbacks run, so their handlers find the body already released.
    if (nudge::SpringJoint2D* joint = m_SpringJoint.Get()) joint->SetConnectedBody(nullptr);
    // A plain reference test: a body grabbed last keeps its drag-end callbacks until replaced.
    // A destroyed body has nothing left to call.
    if (ExtensionMethods::IsNotNull(quadeo))
        if (QUADEO* q = quadeo.Get(); q && q->canReceiveCallbacks) q->OnDragEnd.Invoke();
    if (nudge::LineRenderer* line = m_SpringRenderer.Get()) {
        // Dropping the points keeps the old segment from showing at the next grab: the line is
        // enabled there after UpdatePinnedSprings has run, so new points arrive a frame later.
        line->SetPositionCount(0);
        line->SetEnabled(false);
        closestCollider.Reset();
    }
}

void Dragger::UpdatePinnedSprings() {
    nudge::SpringJoint2D* joint = m_SpringJoint.Get();
    nudge::LineRenderer* line = m_SpringRenderer.Get();
    if (!joint || !line || !line->Enabled()) return;
    nudge::RigidBody2D* body = joint->ConnectedBody().Get();
    if (!body) return;
    // Two points make one straight segment, from the joint's free end to the position of the held
    // body's object.
    line->SetPositionCount(2);
    line->SetPosition(0, joint->GetObject().Position());
    line->SetPosition(1, body->GetObject().Position());
}

void Dragger::OnLateUpdate() { UpdateHand(); }

void Dragger::UpdateHand() {
    nudge::SceneObject* h = hand.Get();
    if (!h) return;
    bool visible = false;
    if (nudge::Input::GetPointer() && !UIUtils::IsPointerOverUIElement()) {
        if (!h->ActiveSelf()) {
            // Placed at the pointer before it is shown, so a new press does not make the hand
            // slide in from where it was last hidden.
            SetHandScreenPosition(*h, nudge::Input::PointerPosition());
            h->SetActive(true);
            return;
        }
        visible = true;
    }
    nudge::Vec2 target = nudge::Input::WorldToScreen(XY(PointerRayOrigin()));
    // Also runs in the frame that hides the hand. Uses the same smoothing as the spring's free
    // end, so the two trail the pointer alike.
    SetHandScreenPosition(*h, nudge::Vec2::Lerp(HandScreenPosition(*h), target, FollowFactor()));
    h->SetActive(visible);
}

void Dragger::Describe(nudge::TypeBuilder<Dragger>& t) {
    t.Field("Drag", &Dragger::Drag);
    t.Field("AngularDrag", &Dragger::AngularDrag);
    t.Field("SpringRenderer", &Dragger::SpringRenderer);
    t.Field("dragLayerMask", &Dragger::dragLayerMask);
    t.Field("circleCastRadius", &Dragger::circleCastRadius);
    t.Field("m_SpringCount", &Dragger::m_SpringCount);
    t.Field("m_SpringJoint", &Dragger::m_SpringJoint);
    t.Field("m_SpringRenderer", &Dragger::m_SpringRenderer);
    t.Field("hand", &Dragger::hand);
    t.Field("closestCollider", &Dragger::closestCollider);
    t.Field("mainCamera", &Dragger::mainCamera);
    t.Field("quadeo", &Dragger::quadeo);
    t.Field("jointAttachPos", &Dragger::jointAttachPos);
    // Lets content end a drag by name while the pointer is still held.
    t.Operation("EndDrag", &Dragger::EndDrag);
}

NUDGE_REGISTER_COMPONENT(Dragger)

} // namespace game
