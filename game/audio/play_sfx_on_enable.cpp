/*
 * Schedules a sound at each enable. The identifier is copied into the callback, which therefore
 * never touches the component and needs no handle to it.
 */
#include "game/audio/play_sfx_on_enable.h"

#include "engine/content/type_registry.h"
#include "engine/tween/tween.h"
#include "game/audio/sounds_controller.h"

namespace game {

void PlaySfxOnEnable::OnEnable() {
    const SoundType sound = soundType;
    nudge::Tween::DelayedCall(
        0.1f, [sound] { SoundsController::PlaySound(sound); }, true);
}

void PlaySfxOnEnable::Describe(nudge::TypeBuilder<PlaySfxOnEnable>& t) {
    t.Field("soundType", &PlaySfxOnEnable::soundType);
}

NUDGE_REGISTER_COMPONENT(PlaySfxOnEnable)

} // namespace game
