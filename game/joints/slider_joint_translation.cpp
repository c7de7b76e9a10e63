/*
 * Remembers both ends of a slider's travel, so that content can set one at a time while the joint
 * is given the full pair. Each setter returns before storing when there is no slider, and
 * otherwise ends in Apply.
 */
#include "game/joints/slider_joint_translation.h"

#include "engine/content/type_registry.h"
#include "engine/physics/slider_joint_2d.h"

namespace game {

void SliderJointTranslation::SetUpperTranslation(float translation) {
    if (!joint) return;
    jointLimits.max = translation;
    Apply();
}

void SliderJointTranslation::SetLowerTranslation(float translation) {
    if (!joint) return;
    jointLimits.min = translation;
    Apply();
}

// Relies on the setters' test of joint and uses the pointer unchecked.
void SliderJointTranslation::Apply() {
    nudge::SliderJoint2D* j = joint.Get();
    // An end not set since OnStart goes out as 0: SetUpperTranslation(2) alone sends min 0 and max
    // 2.
    j->SetLimits(jointLimits);
    // Written on each call, so with canUseLimits false the limits are stored on the slider but
    // switched off.
    j->SetUseLimits(canUseLimits);
}

void SliderJointTranslation::Describe(nudge::TypeBuilder<SliderJointTranslation>& t) {
    t.Field("joint", &SliderJointTranslation::joint);
    t.Field("canUseLimits", &SliderJointTranslation::canUseLimits);
    t.Field("jointLimits", &SliderJointTranslation::jointLimits);
    t.Operation("SetUpperTranslation", &SliderJointTranslation::SetUpperTranslation);
    t.Operation("SetLowerTranslation", &SliderJointTranslation::SetLowerTranslation);
}

NUDGE_REGISTER_COMPONENT(SliderJointTranslation)

} // namespace game
