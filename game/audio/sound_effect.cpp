/*
 * Makes the four fields of a sound table entry readable by name from content data and registers
 * the record.
 */
#include "game/audio/sound_effect.h"

#include "engine/content/type_registry.h"

namespace game {

void SoundEffect::Describe(nudge::TypeBuilder<SoundEffect>& t) {
    t.Field("type", &SoundEffect::type);
    t.Field("clip", &SoundEffect::clip);
    t.Field("volume", &SoundEffect::volume);
    t.Field("pitch", &SoundEffect::pitch);
}

NUDGE_REGISTER_RECORD(SoundEffect)

} // namespace game
