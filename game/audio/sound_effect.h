#pragma once
// One entry of the sound table: the clip a sound identifier plays, with its volume and pitch.

#include "engine/content/asset_ref.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// A sound identifier's clip, volume and pitch.
struct SoundEffect {
    SoundType type = SoundType::Empty;
    /// Content path of the clip ("sounds/pop_1.ogg").
    nudge::AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    static void Describe(nudge::TypeBuilder<SoundEffect>& t);
};

} // namespace game
