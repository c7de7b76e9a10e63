/*
 * Limits how often medium impacts play. OnUpdate turns the instance's timer into the shared
 * canVibrate flag, and the static MediumHapticImpact reads that flag and restarts the timer.
 */
#include "game/haptics/haptics_controller.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/haptics/haptic_impact.h"

namespace game {

void HapticsController::OnCreate() { _instance = this; }

void HapticsController::OnStart() {
    hapticsTimer = 0.0f;
    canVibrate = false;
}

void HapticsController::OnUpdate() {
    hapticsTimer += nudge::Time::DeltaTime();
    canVibrate = hapticsTimer >= hapticsDelay;
}

HapticsController* HapticsController::Instance() {
    HapticsController* c = _instance.Get();
    // A controller that is being destroyed is passed over and the scene searched instead; the
    // result, even null, replaces the stored handle.
    if (c && !c->IsDestroying()) return c;
    if (!nudge::Engine::HasCurrent()) return nullptr;
    c = nudge::Engine::Current().FindFirst<HapticsController>();
    _instance = c;
    return c;
}

void HapticsController::MediumHapticImpact() {
    HapticsController* c = Instance();
    if (!c || !canVibrate) return;
    HapticImpact::MediumHapticImpact();
    // Only the timer is cleared; canVibrate follows at the next OnUpdate, which finds 0 plus one
    // frame below the default delay of 0.5.
    c->hapticsTimer = 0.0f;
}

void HapticsController::Describe(nudge::TypeBuilder<HapticsController>& t) {
    t.Field("hapticsDelay", &HapticsController::hapticsDelay);
    t.Operation("ResetTimer", &HapticsController::ResetTimer);
}

NUDGE_REGISTER_COMPONENT(HapticsController)

} // namespace game
