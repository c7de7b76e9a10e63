/*
 * Turns a joint break into content callbacks, a haptic request and a sound, in that order.
 * StopSendingEvents affects just the callbacks, so later breaks still request the other two.
 */
#include "game/goals/joint_break_check.h"

#include "engine/content/type_registry.h"
#include "game/audio/sounds_controller.h"
#include "game/haptics/haptics_controller.h"

namespace game {

void JointBreakCheck::StopSendingEvents() { breakCallback.SetAllPersistentEnabled(false); }

void JointBreakCheck::OnJointBreak(nudge::Joint2D& /*joint*/) {
    breakCallback.Invoke();
    // Goes through the throttled controller, so breaks in quick succession can sound without a
    // haptic.
    HapticsController::MediumHapticImpact();
    SoundsController::PlaySound(sfxJointBreak);
}

void JointBreakCheck::Describe(nudge::TypeBuilder<JointBreakCheck>& t) {
    t.Field("breakCallback", &JointBreakCheck::breakCallback);
    t.Field("sfxJointBreak", &JointBreakCheck::sfxJointBreak);
    t.Operation("StopSendingEvents", &JointBreakCheck::StopSendingEvents);
}

NUDGE_REGISTER_COMPONENT(JointBreakCheck)

} // namespace game
