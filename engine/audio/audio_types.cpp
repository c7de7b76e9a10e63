/*
 * Emits AudioSource's type registration hook and calls it on request.
 */
#include "engine/audio/audio_types.h"

#include "engine/content/type_registry.h"

namespace nudge {

NUDGE_USE_TYPE(AudioSource)

void RegisterAudioTypes() { NUDGE_CALL_TYPE(AudioSource); }

} // namespace nudge
