/*
 * Offers the tongue's sounds as operations for content callbacks. The stretch sound is an audio
 * source started and stopped directly, while the snap goes through SoundsController and is gated
 * by canPlaySnapSound, which OnFlyAttached opens and OnFlyConsumed closes.
 */
#include "game/mechanisms/frog.h"

#include "engine/content/type_registry.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "game/mechanisms/mechanism_support.h"

namespace game {

void Frog::OnStart() {
    if (nudge::AudioSource* s = tongueSource.Get()) s->SetVolume(SoundPreferenceVolume());
}

void Frog::PlayTongueStretchSound() {
    if (nudge::AudioSource* s = tongueSource.Get()) s->Play();
}

void Frog::StopTongueStretchSound() {
    if (nudge::AudioSource* s = tongueSource.Get()) s->Stop();
}

void Frog::OnFlyAttached() {
    // Set before the drag is ended, so a snap requested in response to the drag's end would
    // already pass the check.
    canPlaySnapSound = true;
    EventManager::DoFireDragEndManually();
}

void Frog::OnFlyConsumed() { canPlaySnapSound = false; }

void Frog::PlayTongueSnapSound() {
    // The flag is not cleared here, so each snap sounds until the fly is consumed.
    if (canPlaySnapSound) SoundsController::PlaySound(tongueSnap);
}

void Frog::Describe(nudge::TypeBuilder<Frog>& t) {
    t.Field("tongueSource", &Frog::tongueSource);
    t.Field("frogBg", &Frog::frogBg);
    t.Field("frogTongue", &Frog::frogTongue);
    t.Field("tongueSnap", &Frog::tongueSnap);
    t.Field("canPlaySnapSound", &Frog::canPlaySnapSound);
    t.Operation("PlayTongueStretchSound", &Frog::PlayTongueStretchSound);
    t.Operation("StopTongueStretchSound", &Frog::StopTongueStretchSound);
    t.Operation("OnFlyAttached", &Frog::OnFlyAttached);
    t.Operation("OnFlyConsumed", &Frog::OnFlyConsumed);
    t.Operation("PlayTongueSnapSound", &Frog::PlayTongueSnapSound);
}

NUDGE_REGISTER_COMPONENT(Frog)

} // namespace game
