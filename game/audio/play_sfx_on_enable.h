#pragma once
// Plays a sound 0.1 s of real time after each activation of its object (a screen that opens).

#include "engine/core/behaviour.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// An object's appearance sound.
class PlaySfxOnEnable : public nudge::Behaviour {
public:
    SoundType soundType = SoundType::ButtonClick;

    static void Describe(nudge::TypeBuilder<PlaySfxOnEnable>& t);
    const char* TypeName() const override { return "PlaySfxOnEnable"; }

protected:
    void OnEnable() override;
};

} // namespace game
