/*
 * Gathers the audio and haptics types into one registration call, so that startup code needs to
 * know a single function instead of nine types.
 */
#include "game/audio/sound_types.h"

#include "engine/content/type_registry.h"

namespace game {

// Each type named here has a matching NUDGE_CALL_TYPE line in RegisterSoundTypes.
NUDGE_USE_TYPE(SoundEffect)
NUDGE_USE_TYPE(MultiSoundEffect)
NUDGE_USE_TYPE(SoundsData)
NUDGE_USE_TYPE(SoundsController)
NUDGE_USE_TYPE(PlaySfx)
NUDGE_USE_TYPE(PlaySfxOnClick)
NUDGE_USE_TYPE(PlaySfxOnEnable)
NUDGE_USE_TYPE(VolumeSetter)
NUDGE_USE_TYPE(HapticsController)

void RegisterSoundTypes() {
    NUDGE_CALL_TYPE(SoundEffect);
    NUDGE_CALL_TYPE(MultiSoundEffect);
    NUDGE_CALL_TYPE(SoundsData);
    NUDGE_CALL_TYPE(SoundsController);
    NUDGE_CALL_TYPE(PlaySfx);
    NUDGE_CALL_TYPE(PlaySfxOnClick);
    NUDGE_CALL_TYPE(PlaySfxOnEnable);
    NUDGE_CALL_TYPE(VolumeSetter);
    NUDGE_CALL_TYPE(HapticsController);
}

} // namespace game
