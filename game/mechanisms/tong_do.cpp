/*
 * Cuts hair strands that enter the trigger and reports them to the level's checker. OnStart looks
 * the checker up once and empties the list of counted strands, which OnTriggerEnter then relies
 * on. The sound operations are independent of cutting.
 */
#include "game/mechanisms/tong_do.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "game/goals/complete_checker.h"
#include "game/mechanisms/hair.h"
#include "game/mechanisms/mechanism_support.h"

namespace game {

void TongDo::OnStart() {
    completeChecker = FindInScene<CompleteChecker>(GetEngine());
    trigEnters.clear();
    if (nudge::AudioSource* s = trimmerSource.Get()) s->SetVolume(SoundPreferenceVolume());
}

void TongDo::PlaySound() {
    if (nudge::AudioSource* s = trimmerSource.Get()) s->Play();
}

void TongDo::StopSound() {
    if (nudge::AudioSource* s = trimmerSource.Get()) s->Stop();
}

void TongDo::OnTriggerEnter(nudge::Collider2D& other) {
    if (!removeOnTrigger) return;
    // The collider may sit on a child of the strand, so the search goes up through its parents.
    Hair* hair = other.GetObject().GetComponentInParent<Hair>();
    if (!hair) return;
    // The pin is looked for on the strand's own object; a strand without one is neither cut nor
    // counted.
    nudge::HingeJoint2D* pin = hair->GetObject().GetComponent<nudge::HingeJoint2D>();
    if (!pin) return;
    pin->Destroy();
    nudge::Handle<Hair> h(hair);
    // A strand can enter more than once, for example with several colliders, so one already in the
    // list isn't reported to the checker again.
    if (std::find(trigEnters.begin(), trigEnters.end(), h) != trigEnters.end()) return;
    if (CompleteChecker* c = completeChecker.Get()) c->Done();
    trigEnters.push_back(h);
}

void TongDo::Describe(nudge::TypeBuilder<TongDo>& t) {
    t.Field("trimmerSource", &TongDo::trimmerSource);
    t.Field("completeChecker", &TongDo::completeChecker);
    t.Field("trigEnters", &TongDo::trigEnters);
    t.Field("removeOnTrigger", &TongDo::removeOnTrigger);
    t.Operation("PlaySound", &TongDo::PlaySound);
    t.Operation("StopSound", &TongDo::StopSound);
}

NUDGE_REGISTER_COMPONENT(TongDo)

} // namespace game
