/*
 * Runs a cycle of hammer moves and block spawns. Content calls the GoTo operations, which share
 * MoveTo and its single tween handle, and SpawnNext closes a round by sending the hammer left,
 * playing the old block's exit and scheduling a new block.
 */
#include "game/mechanisms/hammer_level.h"

#include "engine/content/type_registry.h"
#include "engine/pool/object_pool.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "game/core/event_manager.h"

namespace game {

void HammerLevel::SpawnWoodenBlock() {
    woodenBlock = nudge::ObjectPool::Of(GetEngine()).SpawnLocal(woodenBlockPrefab, woodenBlockParent.Get());
}

void HammerLevel::MoveTo(const nudge::Handle<nudge::SceneObject>& hide,
                         const nudge::Handle<nudge::SceneObject>& station,
                         const nudge::Handle<nudge::SceneObject>& show) {
    EventManager::DoFireDragEndManually();
    if (nudge::SceneObject* h = hide.Get()) h->SetActive(false);
    nudge::SceneObject* target = station.Get();
    nudge::SceneObject* h = hammer.Get();
    if (!target || !h) return;
    // A new move replaces one still running (its pin is never shown).
    m_move.Kill();
    // The callback runs after this call has returned, so it holds its own copy of the handle
    // instead of the reference parameter.
    nudge::Handle<nudge::SceneObject> pin = show;
    m_move = nudge::Tween::Move(*h, target->Position(), kMoveDuration).SetEase(nudge::Ease::InQuad).OnComplete([pin] {
        if (nudge::SceneObject* p = pin.Get()) p->SetActive(true);
    });
}

// The pin hidden is that of the preceding station in the cycle left, center, right, left. Called
// out of that order, a move leaves the pin of the station it departs from showing.
void HammerLevel::GoToLeft() { MoveTo(jointRight, leftPos, jointLeft); }

void HammerLevel::GoToCenter() { MoveTo(jointLeft, centerPos, jointCenter); }

void HammerLevel::GoToRight() { MoveTo(jointCenter, rightPos, jointRight); }

void HammerLevel::EndDrag() { EventManager::DoFireDragEndManually(); }

void HammerLevel::SpawnNext() {
    counter += 1.0f;
    // From the default of 1 the first call gives 2 and shows the button; content that starts
    // counter at 0 needs two calls.
    if (counter >= 2.0f)
        if (nudge::SceneObject* b = btn.Get()) b->SetActive(true);
    GoToLeft();
    // woodenBlock still refers to the old block here. The delayed spawn overwrites it, so the exit
    // animation has to start first.
    if (nudge::SceneObject* block = woodenBlock.Get()) nudge::TweenAnimation::PlayById(*block, "GoBack");
    nudge::Handle<HammerLevel> self(this);
    // The final true selects real time, so the wait does not stretch with game time. The callback
    // reaches the component through a handle and does nothing if it is gone by then.
    nudge::Tween::DelayedCall(
        kNextBlockDelay,
        [self] {
            if (HammerLevel* l = self.Get()) l->SpawnWoodenBlock();
        },
        true)
        .SetTarget(this);
}

void HammerLevel::Describe(nudge::TypeBuilder<HammerLevel>& t) {
    t.Field("hammer", &HammerLevel::hammer);
    t.Field("woodenBlockParent", &HammerLevel::woodenBlockParent);
    t.Field("woodenBlockPrefab", &HammerLevel::woodenBlockPrefab);
    t.Field("leftPos", &HammerLevel::leftPos);
    t.Field("centerPos", &HammerLevel::centerPos);
    t.Field("rightPos", &HammerLevel::rightPos);
    t.Field("jointLeft", &HammerLevel::jointLeft);
    t.Field("jointCenter", &HammerLevel::jointCenter);
    t.Field("jointRight", &HammerLevel::jointRight);
    t.Field("btn", &HammerLevel::btn);
    t.Field("woodenBlock", &HammerLevel::woodenBlock);
    t.Field("counter", &HammerLevel::counter);
    t.Operation("SpawnNext", &HammerLevel::SpawnNext);
    t.Operation("GoToLeft", &HammerLevel::GoToLeft);
    t.Operation("GoToCenter", &HammerLevel::GoToCenter);
    t.Operation("GoToRight", &HammerLevel::GoToRight);
    t.Operation("EndDrag", &HammerLevel::EndDrag);
    t.Operation("SpawnWoodenBlock", &HammerLevel::SpawnWoodenBlock);
}

NUDGE_REGISTER_COMPONENT(HammerLevel)

} // namespace game
