/*
 * Makes the variant record's two fields readable by name from content data and registers it.
 */
#include "game/audio/multi_sound_effect.h"

#include "engine/content/type_registry.h"

namespace game {

void MultiSoundEffect::Describe(nudge::TypeBuilder<MultiSoundEffect>& t) {
    t.Field("type", &MultiSoundEffect::type);
    t.Field("clip", &MultiSoundEffect::clip);
}

NUDGE_REGISTER_RECORD(MultiSoundEffect)

} // namespace game
