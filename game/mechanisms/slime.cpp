/*
 * Keeps a sound source in step with an item count and a permission flag. The four operations only
 * change that state; OnUpdate compares it with the source each frame and starts or stops playback,
 * so the order of calls within a frame doesn't matter.
 */
#include "game/mechanisms/slime.h"

#include "engine/content/type_registry.h"
#include "game/mechanisms/mechanism_support.h"

namespace game {

void Slime::OnStart() {
    if (nudge::AudioSource* s = slimeSource.Get()) s->SetVolume(SoundPreferenceVolume());
}

void Slime::OnUpdate() {
    nudge::AudioSource* s = slimeSource.Get();
    if (!s) return;
    if (itemCounter > 0 && canPlaySlimeSound) {
        // Started only when silent, so a loop in progress isn't restarted on each frame.
        if (!s->IsPlaying()) s->Play();
    } else if (s->IsPlaying()) {
        s->Stop();
    }
}

void Slime::IncrementCounter() { itemCounter += 1; }

// The count isn't clamped at zero, so each call must pair with an earlier IncrementCounter.
void Slime::DecrementCounter() { itemCounter -= 1; }

void Slime::PlaySlimeSound() { canPlaySlimeSound = true; }

void Slime::StopSlimeSound() { canPlaySlimeSound = false; }

void Slime::Describe(nudge::TypeBuilder<Slime>& t) {
    t.Field("slimeSource", &Slime::slimeSource);
    t.Field("itemCounter", &Slime::itemCounter);
    t.Field("canPlaySlimeSound", &Slime::canPlaySlimeSound);
    t.Operation("IncrementCounter", &Slime::IncrementCounter);
    t.Operation("DecrementCounter", &Slime::DecrementCounter);
    t.Operation("PlaySlimeSound", &Slime::PlaySlimeSound);
    t.Operation("StopSlimeSound", &Slime::StopSlimeSound);
}

NUDGE_REGISTER_COMPONENT(Slime)

} // namespace game
