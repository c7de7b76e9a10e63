#include "game/haptics/haptics_controller.h"

#include "engine/content/type_registry.h"

#include "game/haptics/haptic_impact.h"

namespace game {

void HapticsController::OnCreate() { _instance = this; }

void HapticsController::MediumHapticImpact() { HapticImpact::MediumHapticImpact(); }

void HapticsController::Describe(nudge::TypeBuilder<HapticsController>& t) {
    t.Field("hapticsDelay", &HapticsController::hapticsDelay);
}

NUDGE_REGISTER_COMPONENT(HapticsController)

} // namespace game
