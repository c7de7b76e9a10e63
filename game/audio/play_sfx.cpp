/*
 * Forwards an inspector callback to the static PlaySound, so the switches and the controller
 * lookup there decide what is heard.
 */
#include "game/audio/play_sfx.h"

#include "engine/content/type_registry.h"
#include "game/audio/sounds_controller.h"

namespace game {

void PlaySfx::PlaySound() { SoundsController::PlaySound(soundType); }

void PlaySfx::Describe(nudge::TypeBuilder<PlaySfx>& t) {
    t.Field("soundType", &PlaySfx::soundType);
    t.Operation("PlaySound", &PlaySfx::PlaySound);
}

NUDGE_REGISTER_COMPONENT(PlaySfx)

} // namespace game
