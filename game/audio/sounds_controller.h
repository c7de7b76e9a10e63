#pragma once
// Plays the game's sound effects and background music by sound identifier. The static
// operations are what the rest of the game calls; until the audio side is built they only
// report each call to the recorder.

#include <functional>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/audio/sound_type.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The scene's sound controller; the static operations use the most recently created one.
class SoundsController : public nudge::Behaviour {
public:
    /// Plays effect sound (when sound is on and a controller exists).
    static void PlaySound(SoundType sound);
    /// Starts music sound on the music source, from its beginning.
    static void PlayMusicSound(SoundType sound);
    /// Fades the music out over fadeOutDuration seconds of game time and stops it.
    static void StopMusicSound(float fadeOutDuration);
    /// In-memory switch of the effects.
    static void SetSoundSfxState(bool state);
    /// In-memory switch of the music.
    static void SetMusicSoundState(bool state);
    /// Both switches at once.
    static void SetGameSoundState(bool state);
    /// Plays a random variant of sound from the variant table.
    static void PlayMultiSound(SoundType sound);
    /// Plays effect sound after delay seconds of game time.
    static void PlayDelayedSound(SoundType sound, float delay);

    /// Sees every static call as text, e.g. "PlaySound(OnWin)" (tests, event log).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<SoundsController>& t);
    const char* TypeName() const override { return "SoundsController"; }

protected:
    void OnCreate() override;

private:
    static inline nudge::Handle<SoundsController> _instance;
};

} // namespace game
