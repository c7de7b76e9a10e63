#pragma once
// One entry of the variant table: several clips of one sound identifier, one picked at random
// each time it plays.

#include <vector>

#include "engine/content/asset_ref.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// A sound identifier's variants.
struct MultiSoundEffect {
    SoundType type = SoundType::Empty;
    /// Content paths of the variants.
    std::vector<nudge::AudioClipRef> clip;

    static void Describe(nudge::TypeBuilder<MultiSoundEffect>& t);
};

} // namespace game
