/*
 * Carries out the swat in one call on the hinges and colliders that content lists; nothing is
 * looked up at run time, so a part left out of the lists stays as it is.
 */
#include "game/mechanisms/mosquito.h"

#include "engine/content/type_registry.h"
#include "engine/log/log.h"

namespace game {

void Mosquito::_killed() {
    nudge::Log::Info(">>> Mosquito _killed");
    // Motors stop before any hinge is destroyed, so a hinge may appear in both lists. Empty
    // handles are skipped.
    for (const auto& h : motorJoints)
        if (nudge::HingeJoint2D* j = h.Get()) j->SetUseMotor(false);
    for (const auto& h : jointsToKill)
        if (nudge::HingeJoint2D* j = h.Get()) j->Destroy();
    for (const auto& h : collidersToKill)
        if (nudge::Collider2D* c = h.Get()) c->SetEnabled(false);
}

void Mosquito::Describe(nudge::TypeBuilder<Mosquito>& t) {
    t.Field("drinkClip", &Mosquito::drinkClip);
    t.Field("slapedClip", &Mosquito::slapedClip);
    t.Field("motorJoints", &Mosquito::motorJoints);
    t.Field("jointsToKill", &Mosquito::jointsToKill);
    t.Field("collidersToKill", &Mosquito::collidersToKill);
    t.Field("drinkAS", &Mosquito::drinkAS);
    t.Operation("_killed", &Mosquito::_killed);
}

NUDGE_REGISTER_COMPONENT(Mosquito)

} // namespace game
