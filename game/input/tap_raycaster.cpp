/*
 * Turns a pointer press into at most one Selected call per frame. OnUpdate is a chain of early
 * exits: no press, a press over the interface, then no collider at the point. Because the cast
 * comes after the first two, hit keeps its older value on frames that stop there.
 */
#include "game/input/tap_raycaster.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/input/i_ray_selection.h"
#include "game/input/ui_utils.h"

namespace game {

void TapRaycaster::OnStart() { camMain = nudge::Camera::Main(); }

void TapRaycaster::OnUpdate() {
    isClicked = nudge::Input::GetPointerDown();
    if (!isClicked) return;
    // Tested before the cast, so that a tap on an interface element does not also select an object
    // behind it.
    if (UIUtils::IsPointerOverUIElement()) return;
    nudge::Vec2 world = nudge::Input::ScreenToWorld(nudge::Input::PointerPosition());
    hit = nudge::Physics2D::RayCast(world, nudge::Vec2{0.0f, 0.0f}, kRayLength, layerMask.bits);
    nudge::Collider2D* collider = hit.collider.Get();
    if (!collider) return;
    if (IRaySelection* selectable = collider->GetObject().GetComponent<IRaySelection>()) selectable->Selected();
}

void TapRaycaster::Describe(nudge::TypeBuilder<TapRaycaster>& t) {
    t.Field("camMain", &TapRaycaster::camMain);
    t.Field("isClicked", &TapRaycaster::isClicked);
    t.Field("layerMask", &TapRaycaster::layerMask);
}

NUDGE_REGISTER_COMPONENT(TapRaycaster)

} // namespace game
