#pragma once
// Plays a sound when a callback list of the scene or a level calls PlaySound.

#include "engine/core/behaviour.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// A sound to play from inspector wiring.
class PlaySfx : public nudge::Behaviour {
public:
    SoundType soundType = SoundType::Empty;

    /// SoundsController::PlaySound(soundType).
    void PlaySound();

    static void Describe(nudge::TypeBuilder<PlaySfx>& t);
    const char* TypeName() const override { return "PlaySfx"; }
};

} // namespace game
