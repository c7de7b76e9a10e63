#pragma once
// A sound player on a scene object: one main clip (Play/Stop, optionally looping or on the music
// channel) plus any number of overlapping one-shots. Plays through the current AudioSystem.
//
// Pitch is applied by resampling the clip (speed and tone change together), in 1/100 steps from
// 0.1 to 4; a pitch change takes effect at the next Play. Volume changes apply at once, also to
// the one-shots already playing.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/content/asset_ref.h"
#include "engine/core/component.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class AudioSource : public Component {
public:
    const char* TypeName() const override { return "AudioSource"; }
    /// Content fields: clip (content path), volume, pitch, loop, playOnAwake, music; operations
    /// Play and Stop.
    static void Describe(TypeBuilder<AudioSource>& t);

    /// The main clip (may be none).
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    /// Sets the main clip; a playing main clip goes on until Stop or the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Sets the main clip by name or content path ("pop", "sounds/pop.wav"; "" clears it) through
    /// the audio system. Without a system yet, the clip loads at the first Play. False when it
    /// could not be loaded now.
    bool SetClipByName(const std::string& name);
    /// Name or content path the clip was set by ("" when set directly or none).
    const std::string& ClipPath() const { return m_clipPath; }
    /// The clip as a content reference (its ClipPath), for content files.
    AudioClipRef ClipRef() const { return AudioClipRef(m_clipPath); }
    void SetClipRef(const AudioClipRef& ref) { SetClipByName(ref.Path()); }
    /// Name of the main clip ("" when none).
    std::string ClipName() const { return m_clip ? m_clip->Name() : std::string(); }

    /// Loudness 0..1 (values outside are clamped). Default 1.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// Playback rate and tone, 1 = as recorded (usual 0.5..2). Default 1.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    /// The main clip starts over when it ends. Default false. Takes effect at the next Play.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// Play the main clip each time the source becomes active and enabled. Default true.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    /// Play the main clip on the engine's one music channel (starting music elsewhere stops it).
    bool Music() const { return m_music; }
    void SetMusic(bool music) { m_music = music; }

    /// Starts the main clip from its beginning (stopping it first if it plays). Nothing without a clip.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Plays clip once over whatever else plays, at Volume() times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// The main clip or a one-shot of this source is still sounding.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioSystem::VoiceId voice;
        float scale;
    };
    std::string SourceName() const;
    /// Loads the clip set by name if that has not happened yet.
    void EnsureClip();
    void Prune();

    std::shared_ptr<AudioClip> m_clip;
    std::string m_clipPath;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_music = false;
    AudioSystem::VoiceId m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

} // namespace nudge
