#pragma once
// Slime that squelches while items sit in it: a looping source plays while the item count is
// above zero and the sound is allowed.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the slime object; its trigger's handlers call the four operations.
class Slime : public nudge::Behaviour {
public:
    /// The squelch loop.
    nudge::Handle<nudge::AudioSource> slimeSource;
    /// Items currently in the slime.
    int itemCounter = 0;
    /// Set by PlaySlimeSound, cleared by StopSlimeSound.
    bool canPlaySlimeSound = false;

    void IncrementCounter();
    void DecrementCounter();
    void PlaySlimeSound();
    void StopSlimeSound();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Slime>& t);
    const char* TypeName() const override { return "Slime"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
