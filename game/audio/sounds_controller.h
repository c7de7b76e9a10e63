#pragma once
// Plays the game's sound effects and background music by sound identifier. Effects play on a
// pool of one-shot sources that only grows (a source goes back 0.5 s of game time after its clip
// ends); music plays on one looping source that can fade out. Both are gated by the player's
// switches. The static operations are what the rest of the game calls.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/audio/sound_type.h"
#include "game/audio/sounds_data.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// The scene's sound controller; the static operations use the most recently created one.
class SoundsController : public nudge::Behaviour {
public:
    /// A source of the scene for PlayMusic() and StopMusic() (set in the scene; may be none).
    nudge::Handle<nudge::AudioSource> bg_audioSource;

    /// Music switch in memory (false until the controller is created).
    bool BackgroundMusic() const { return m_backgroundMusic; }
    void SetBackgroundMusic(bool on) { m_backgroundMusic = on; }
    /// Effects switch in memory (false until a controller is created).
    static bool SoundEffects() { return s_soundEffects; }
    static void SetSoundEffects(bool on) { s_soundEffects = on; }

    // --- static operations ----------------------------------------------------------------------
    /// Plays effect sound when GlobalPrefs::Sound() is not 0, a controller exists and SoundEffects().
    static void PlaySound(SoundType sound);
    /// Starts music sound on the music source, from its beginning.
    static void PlayMusicSound(SoundType sound);
    /// Fades the music out over fadeOutDuration seconds of game time and stops it.
    static void StopMusicSound(float fadeOutDuration);
    /// SoundEffects() = state.
    static void SetSoundSfxState(bool state);
    /// BackgroundMusic() of the controller = state.
    static void SetMusicSoundState(bool state);
    /// Both switches at once.
    static void SetGameSoundState(bool state);
    /// Plays a random variant of sound from the variant table.
    static void PlayMultiSound(SoundType sound);
    /// Plays effect sound after delay seconds of game time.
    static void PlayDelayedSound(SoundType sound, float delay);
    /// Decodes the clips of these sounds in the background ahead of their first play (see
    /// nudge::AudioSystem::Preload); sounds without a clip in the table are passed over.
    /// With inSteps, they are decoded on the game's thread a little every frame instead (a sound
    /// due within a few frames; see nudge::AudioSystem::PreloadInSteps). Also before the game
    /// scene has its controller (the table is read then).
    static void PreloadSounds(const std::vector<SoundType>& sounds, bool inSteps = false);
    /// The controller the static operations use: the registered one, else the first in the scene
    /// (then registered); nullptr when there is none.
    static SoundsController* Instance();
    /// Sees every static call as text, e.g. "PlaySound(OnWin)", also those the switches silence
    /// (tests of the callers). What actually plays is in the audio system's record.
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);

    // --- instance operations --------------------------------------------------------------------
    /// The table's clip of sound at the table's volume and pitch; nothing when it has no clip.
    void PlaySoundEffect(SoundType sound);
    /// clip at the table's volume and pitch of sound.
    void PlaySoundEffect(SoundType sound, const std::shared_ptr<nudge::AudioClip>& clip);
    /// clip on a pooled one-shot source; "AudioClip is null" when there is none.
    void PlaySoundEffect(const std::shared_ptr<nudge::AudioClip>& clip, float volume, float pitch);
    /// A random variant of sound at the plain table's volume and pitch of sound.
    void PlayMultiSoundEffect(SoundType sound);
    /// The table's clip of sound as looping music at the table's volume.
    void PlayMusic(SoundType sound);
    void PlayMusic(SoundType sound, const std::shared_ptr<nudge::AudioClip>& clip);
    /// clip on the music source from its beginning; "AudioClip is null" when there is none.
    void PlayMusic(const std::shared_ptr<nudge::AudioClip>& clip, float volume, float pitch, bool loop);
    /// Fades the music source to silence over fadeDuration seconds of game time, then stops it.
    void StopMusic(float fadeDuration);
    /// Starts bg_audioSource when GlobalPrefs::Music() > 0.
    void PlayMusic();
    /// Stops bg_audioSource.
    void StopMusic();
    void SetSoundState(bool state) { SetSoundEffects(state); }
    void SetMusicState(bool state) { SetBackgroundMusic(state); }

    // --- table lookups --------------------------------------------------------------------------
    /// The first entry's clip for sound; nullptr when none.
    std::shared_ptr<nudge::AudioClip> GetSoundClip(SoundType sound) const;
    /// A uniformly random clip of the first variant entry for sound; nullptr when none.
    std::shared_ptr<nudge::AudioClip> GetMultiSoundClip(SoundType sound) const;
    /// The last entry's volume (pitch) for sound; 1 when none.
    float GetSoundEffectVolume(SoundType sound) const;
    float GetSoundEffectPitch(SoundType sound) const;
    /// The loaded table.
    const SoundsData& Table() const { return *_soundsData; }

    // --- sources ---------------------------------------------------------------------------------
    /// An idle one-shot source from the pool, or a new "OneShotAudio" child when it is empty.
    nudge::AudioSource* GetAudioSource();
    /// The music source, created on first use (a "BgmAudio" child).
    nudge::AudioSource* GetMusicAudioSource();
    /// Idle sources in the pool now.
    size_t IdleSourceCount() const { return _audioSources.size(); }

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<SoundsController>& t);
    const char* TypeName() const override { return "SoundsController"; }

protected:
    void OnCreate() override;

private:
    void ReturnToPool(nudge::Handle<nudge::AudioSource> source);

    bool m_backgroundMusic = false;
    std::shared_ptr<const SoundsData> _soundsData = std::make_shared<SoundsData>();
    std::vector<nudge::Handle<nudge::AudioSource>> _audioSources; // idle; the last returned is reused first
    nudge::Handle<nudge::AudioSource> _musicAudioSource;
    static inline nudge::Handle<SoundsController> _instance;
    static inline bool s_soundEffects = false;
};

} // namespace game
