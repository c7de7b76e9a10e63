/*
 * Sets the buzz volume from the sound preference at start and lets content callbacks end the
 * flight.
 */
#include "game/mechanisms/fly.h"

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "game/mechanisms/mechanism_support.h"

namespace game {

void Fly::OnStart() {
    anim = GetObject().GetComponent<nudge::TweenAnimation>();
    if (nudge::AudioSource* s = audioSource.Get()) s->SetVolume(SoundPreferenceVolume());
}

// Works on the object rather than on anim, so further animations there stop too.
void Fly::StopAnimation() { nudge::TweenAnimation::KillAll(GetObject()); }

void Fly::Describe(nudge::TypeBuilder<Fly>& t) {
    t.Field("audioSource", &Fly::audioSource);
    t.Field("anim", &Fly::anim);
    t.Operation("StopAnimation", &Fly::StopAnimation);
}

NUDGE_REGISTER_COMPONENT(Fly)

} // namespace game
