#include "game/haptics/haptics_controller.h"

#include "game/haptics/haptic_impact.h"

namespace game {

void HapticsController::OnCreate() { _instance = this; }

void HapticsController::MediumHapticImpact() { HapticImpact::MediumHapticImpact(); }

} // namespace game
