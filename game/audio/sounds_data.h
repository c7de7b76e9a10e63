#pragma once
// The sound table: which clip, volume and pitch each sound identifier plays, and the variant
// clips of the identifiers that have several. A data asset of the game's resources, loaded by name.

#include <memory>
#include <string>
#include <vector>

#include "game/audio/multi_sound_effect.h"
#include "game/audio/sound_effect.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The data asset "Sounds" (content/sounds/Sounds.json).
class SoundsData {
public:
    std::vector<SoundEffect> m_SoundEffectArray;
    std::vector<MultiSoundEffect> m_MultiSoundEffectArray;

    /// The data asset with the name: the text the audio system's data loader returns for it when
    /// a loader is installed, else the content file "sounds/<name>.json". Every error is logged
    /// with its file and place; the result is then an empty table (never nullptr).
    static std::shared_ptr<const SoundsData> Load(const std::string& name);

    static void Describe(nudge::TypeBuilder<SoundsData>& t);
};

} // namespace game
