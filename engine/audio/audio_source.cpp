/*
 * Drives one main voice and a list of one-shot voices through the current AudioSystem. The source
 * holds voice ids and not mixer channels, and asks the system whether each still sounds. A clip
 * set by name is looked up at once if a system exists, otherwise when Play first needs it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"

namespace nudge {

std::string AudioSource::SourceName() const { return IsAttached() ? GetObject().Name() : std::string(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    // Without this, content references would go on naming the clip set earlier by path.
    m_clipPath.clear();
}

bool AudioSource::SetClipByName(const std::string& name) {
    m_clip.reset();
    // Stored before the system is looked for, so EnsureClip can still load the clip at a later
    // Play.
    m_clipPath = name;
    if (name.empty()) return true;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return false;
    m_clip = audio->LoadClip(name);
    return m_clip != nullptr;
}

void AudioSource::EnsureClip() {
    if (m_clip || m_clipPath.empty()) return;
    if (AudioSystem* audio = AudioSystem::Current()) m_clip = audio->LoadClip(m_clipPath);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    if (m_voice) audio->SetVolume(m_voice, m_volume);
    // Each one-shot keeps its own scale: a source volume of 0.5 and a scale of 0.4 give 0.2.
    for (const OneShot& s : m_oneShots) audio->SetVolume(s.voice, m_volume * s.scale);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    EnsureClip();
    if (!audio || !m_clip) return;
    // Once m_voice is overwritten below, the old voice could no longer be stopped from here. This
    // stop is not written to the record.
    if (m_voice) audio->Stop(m_voice);
    AudioSystem::PlayRequest r;
    r.clip = m_clip.get();
    r.volume = m_volume;
    r.pitch = m_pitch;
    r.loop = m_loop;
    r.music = m_music;
    r.kind = AudioRecord::Kind::Play;
    r.source = SourceName();
    m_voice = audio->Play(r);
}

void AudioSource::Stop() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) {
        m_voice = 0;
        m_oneShots.clear();
        return;
    }
    // Must be asked before the voices are stopped and forgotten, or no stop would ever be
    // recorded.
    const bool wasPlaying = IsPlaying();
    if (m_voice) audio->Stop(m_voice);
    for (const OneShot& s : m_oneShots) audio->Stop(s.voice);
    m_voice = 0;
    m_oneShots.clear();
    // The entry names the main clip even when only a one-shot was sounding.
    if (wasPlaying) audio->RecordStop(ClipName(), SourceName());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip) return;
    // Drops finished voices first, so the list does not grow with every one-shot ever played.
    Prune();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    AudioSystem::PlayRequest r;
    r.clip = clip.get();
    // The scale is applied here for the start and also stored, so that SetVolume can work out the
    // product again.
    r.volume = m_volume * scale;
    r.pitch = m_pitch;
    r.kind = AudioRecord::Kind::OneShot;
    r.source = SourceName();
    m_oneShots.push_back({audio->Play(r), scale});
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return false;
    if (m_voice && audio->IsPlaying(m_voice)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [audio](const OneShot& s) { return audio->IsPlaying(s.voice); });
}

// Without a system no voice can be sounding, so the whole list is cleared.
void AudioSource::Prune() {
    AudioSystem* audio = AudioSystem::Current();
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [audio](const OneShot& s) { return !audio || !audio->IsPlaying(s.voice); }),
                     m_oneShots.end());
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    // Goes through SetClipByName, so a clip read from content is loaded at once when a system
    // exists.
    t.Property("clip", &AudioSource::SetClipRef, &AudioSource::ClipRef);
    t.Property("volume", &AudioSource::SetVolume, &AudioSource::Volume);
    t.Property("pitch", &AudioSource::SetPitch, &AudioSource::Pitch);
    t.Property("loop", &AudioSource::SetLoop, &AudioSource::Loop);
    t.Property("playOnAwake", &AudioSource::SetPlayOnAwake, &AudioSource::PlayOnAwake);
    t.Property("music", &AudioSource::SetMusic, &AudioSource::Music);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
}

NUDGE_REGISTER_COMPONENT(AudioSource)

} // namespace nudge
