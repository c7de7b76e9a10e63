#pragma once
// The frog's tongue sounds: a stretch sound while the tongue is pulled, and a snap sound when it
// springs back, only while a fly is stuck to it.

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// On the frog; the tongue's drag and sticky callbacks call its operations.
class Frog : public nudge::Behaviour {
public:
    /// The tongue stretch sound.
    nudge::Handle<nudge::AudioSource> tongueSource;
    /// Kept for templates; not consulted.
    SoundType frogBg = SoundType::Level_01_PreStart;
    SoundType frogTongue = SoundType::Level_01_PreStart;
    /// Played by PlayTongueSnapSound while a fly is attached.
    SoundType tongueSnap = SoundType::Level_01_PreStart;
    /// Set while a fly is attached and not yet eaten.
    bool canPlaySnapSound = false;

    void PlayTongueStretchSound();
    void StopTongueStretchSound();
    /// A fly stuck to the tongue: the snap sound is allowed and the player's drag ends.
    void OnFlyAttached();
    /// The fly was eaten: no more snap sound.
    void OnFlyConsumed();
    /// Plays tongueSnap, only while canPlaySnapSound.
    void PlayTongueSnapSound();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<Frog>& t);
    const char* TypeName() const override { return "Frog"; }

protected:
    void OnStart() override;
};

} // namespace game
