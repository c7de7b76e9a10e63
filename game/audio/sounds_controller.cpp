/*
 * Turns sound identifiers into playback. A static call is first recorded, then handed to the
 * current controller, which finds clip, volume and pitch in its table and starts a source. Effect
 * sources leave the pool when played and come back through a timer, while music keeps reusing one
 * source. The effects switch is static and outlives a controller; the music switch belongs to the
 * instance. OnCreate sets both from the saved preferences, overwriting what was set before.
 */
#include "game/audio/sounds_controller.h"

#include <random>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_tweens.h"
#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

using vandrel::tools::GlobalPrefs;

namespace {

constexpr float kPoolReturnDelay = 0.5f; // seconds of game time after a clip ends
constexpr const char* kTableName = "Sounds";

// Gives null both without an audio system and for an unset reference; callers treat either as a
// sound that has no clip.
std::shared_ptr<nudge::AudioClip> LoadClip(const nudge::AudioClipRef& ref) {
    nudge::AudioSystem* audio = nudge::AudioSystem::Current();
    if (!audio || !ref.IsSet()) return nullptr;
    return audio->LoadClip(ref.Path());
}

SoundsController::Recorder& CurrentRecorder() {
    // A function-local static is built on first use, so the recorder can be set at any point of
    // startup. It begins empty, which Record tests for.
    static SoundsController::Recorder recorder;
    return recorder;
}

void Record(const std::string& call) {
    if (const auto& r = CurrentRecorder()) r(call);
}

std::string Call(const char* op, SoundType sound) { return std::string(op) + "(" + SoundTypeName(sound) + ")"; }
// SoundType is a scoped enum and does not convert to bool, so the two overloads cannot be
// confused.
std::string Call(const char* op, bool state) { return std::string(op) + "(" + (state ? "true" : "false") + ")"; }

// One generator serves the whole process and has no fixed seed, so tests cannot rely on which
// variant is picked.
std::minstd_rand& Random() {
    static std::minstd_rand rng(std::random_device{}());
    return rng;
}

} // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void SoundsController::OnCreate() {
    // Registration and table loading come before PreloadSounds, which reaches this object through
    // Instance() and reads its _soundsData; with the initial empty table it would find nothing to
    // decode.
    _instance = this;
    _soundsData = SoundsData::Load(kTableName);
    // Only a saved value of exactly 1 turns a switch on here.
    m_backgroundMusic = GlobalPrefs::Music() == 1;
    s_soundEffects = GlobalPrefs::Sound() == 1;
    // What every level's completion plays, decoded while the first level is played.
    PreloadSounds({SoundType::OnWin, SoundType::OnConfitteBlast, SoundType::Claps});
}

SoundsController* SoundsController::Instance() {
    SoundsController* c = _instance.Get();
    // A controller that is being destroyed is passed over and the scene is searched instead. A
    // null result is stored too, so the next call searches again.
    if (c && !c->IsDestroying()) return c;
    if (!nudge::Engine::HasCurrent()) return nullptr;
    c = nudge::Engine::Current().FindFirst<SoundsController>();
    _instance = c;
    return c;
}

// --- static operations --------------------------------------------------------------------------

void SoundsController::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void SoundsController::PlaySound(SoundType sound) {
    Record(Call("PlaySound", sound));
    // The preference is read at every call, so a saved 0 silences the effect even while
    // s_soundEffects is true.
    if (GlobalPrefs::Sound() == 0 || !s_soundEffects) return;
    if (SoundsController* c = Instance()) c->PlaySoundEffect(sound);
}

void SoundsController::PlayMusicSound(SoundType sound) {
    Record(Call("PlayMusicSound", sound));
    // No switch is tested here; the PlayMusic overload that takes a clip checks m_backgroundMusic.
    if (SoundsController* c = Instance()) c->PlayMusic(sound);
}

void SoundsController::StopMusicSound(float fadeOutDuration) {
    Record("StopMusicSound(" + std::to_string(fadeOutDuration) + ")");
    if (SoundsController* c = Instance()) c->StopMusic(fadeOutDuration);
}

void SoundsController::SetSoundSfxState(bool state) {
    Record(Call("SetSoundSfxState", state));
    // Only later effects are refused; those already playing run to their end.
    s_soundEffects = state;
}

void SoundsController::SetMusicSoundState(bool state) {
    Record(Call("SetMusicSoundState", state));
    if (SoundsController* c = Instance()) c->SetBackgroundMusic(state);
}

void SoundsController::SetGameSoundState(bool state) {
    Record(Call("SetGameSoundState", state));
    s_soundEffects = state;
    // Without a controller only the effects half takes hold, and the music state is not kept for a
    // later one.
    if (SoundsController* c = Instance()) c->SetBackgroundMusic(state);
}

void SoundsController::PlayMultiSound(SoundType sound) {
    Record(Call("PlayMultiSound", sound));
    // Gated by s_soundEffects alone, inside the overload that takes a clip.
    if (SoundsController* c = Instance()) c->PlayMultiSoundEffect(sound);
}

void SoundsController::PlayDelayedSound(SoundType sound, float delay) {
    Record(std::string("PlayDelayedSound(") + SoundTypeName(sound) + ", " + std::to_string(delay) + ")");
    // The static PlaySound runs when the delay is over, so the switches count as they are then,
    // and a recorder sees a second call, "PlaySound(...)".
    if (SoundsController* c = Instance()) c->Invoke([sound] { PlaySound(sound); }, delay);
}

void SoundsController::PreloadSounds(const std::vector<SoundType>& sounds, bool inSteps) {
    nudge::AudioSystem* audio = nudge::AudioSystem::Current();
    if (!audio) return;
    // Before the game scene is built (the loading scene asks for the first level's sounds), the
    // sound table is read for the purpose.
    SoundsController* c = Instance();
    // Holding a shared_ptr keeps the table alive for the loops below, even when it was loaded just
    // for this call.
    std::shared_ptr<const SoundsData> table = c ? c->_soundsData : SoundsData::Load(kTableName);
    if (!table) return;
    std::vector<std::string> paths;
    for (SoundType sound : sounds) {
        for (const SoundEffect& e : table->m_SoundEffectArray)
            if (e.type == sound && e.clip.IsSet()) {
                paths.push_back(e.clip.Path());
                break;
            }
        // All variants are collected because the pick happens at play time: a sound with a plain
        // clip and three variants adds four paths.
        for (const MultiSoundEffect& e : table->m_MultiSoundEffectArray)
            if (e.type == sound) {
                for (const nudge::AudioClipRef& clip : e.clip)
                    if (clip.IsSet()) paths.push_back(clip.Path());
                break;
            }
    }
    if (inSteps)
        audio->PreloadInSteps(paths);
    else
        audio->Preload(paths);
}

// --- lookups ------------------------------------------------------------------------------------

std::shared_ptr<nudge::AudioClip> SoundsController::GetSoundClip(SoundType sound) const {
    // The first entry of the type decides, even if its clip is unset; the result is then null.
    for (const SoundEffect& e : _soundsData->m_SoundEffectArray)
        if (e.type == sound) return LoadClip(e.clip);
    return nullptr;
}

std::shared_ptr<nudge::AudioClip> SoundsController::GetMultiSoundClip(SoundType sound) const {
    for (const MultiSoundEffect& e : _soundsData->m_MultiSoundEffectArray) {
        if (e.type != sound) continue;
        if (e.clip.empty()) return nullptr;
        // Both bounds are inclusive: three clips give an index from 0 to 2. The empty check above
        // must stay first, since size() - 1 would wrap round to a huge value.
        std::uniform_int_distribution<size_t> pick(0, e.clip.size() - 1);
        return LoadClip(e.clip[pick(Random())]);
    }
    return nullptr;
}

float SoundsController::GetSoundEffectVolume(SoundType sound) const {
    const auto& table = _soundsData->m_SoundEffectArray;
    // Searches from the end, whereas GetSoundClip searches from the start. If OnWin had two
    // entries, clip A at volume 0.5 and clip B at 0.8, clip A would play at 0.8.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->type == sound) return it->volume;
    return 1.0f;
}

float SoundsController::GetSoundEffectPitch(SoundType sound) const {
    // Same direction as the volume lookup, so both values come from the same entry.
    const auto& table = _soundsData->m_SoundEffectArray;
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->type == sound) return it->pitch;
    return 1.0f;
}

// --- effects ------------------------------------------------------------------------------------

void SoundsController::PlaySoundEffect(SoundType sound) {
    std::shared_ptr<nudge::AudioClip> clip = GetSoundClip(sound);
    // An effect without a clip is skipped silently here; the overload that takes a clip logs an
    // error instead.
    if (!clip) return;
    PlaySoundEffect(clip, GetSoundEffectVolume(sound), GetSoundEffectPitch(sound));
}

void SoundsController::PlaySoundEffect(SoundType sound, const std::shared_ptr<nudge::AudioClip>& clip) {
    PlaySoundEffect(clip, GetSoundEffectVolume(sound), GetSoundEffectPitch(sound));
}

// With no variant the clip is null, which ends in the logged error, provided effects are on.
void SoundsController::PlayMultiSoundEffect(SoundType sound) { PlaySoundEffect(sound, GetMultiSoundClip(sound)); }

void SoundsController::PlaySoundEffect(const std::shared_ptr<nudge::AudioClip>& clip, float volume, float pitch) {
    // Tested before the clip, so a muted game logs nothing about missing clips.
    if (!s_soundEffects) return;
    if (!clip) {
        nudge::Log::Error("AudioClip is null");
        return;
    }
    nudge::AudioSource* source = GetAudioSource();
    if (!source) return;
    // A pooled source still carries the volume and pitch of its last sound, so all three are set
    // for every play.
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
    nudge::Handle<nudge::AudioSource> h(source);
    // The source can be destroyed before the timer fires, hence the handle. A clip of 2 s brings
    // it back after 2.5 s.
    Invoke([this, h] { ReturnToPool(h); }, clip->Length() + kPoolReturnDelay);
}

void SoundsController::ReturnToPool(nudge::Handle<nudge::AudioSource> source) {
    nudge::AudioSource* s = source.Get();
    if (!s) return;
    // Idle sources let go of their clip, so the pool does not keep it in memory.
    s->SetClip(nullptr);
    _audioSources.push_back(source);
}

nudge::AudioSource* SoundsController::GetAudioSource() {
    // The handle is removed before the test, so dead ones are dropped on the way: with a live
    // handle below a dead one, the dead one goes, the live one is returned and the pool is left
    // empty.
    while (!_audioSources.empty()) {
        nudge::AudioSource* s = _audioSources.back().Get();
        _audioSources.pop_back();
        if (s) return s;
    }
    // A new source becomes a child of this object, so none can be made while unattached; the
    // caller then skips the sound.
    if (!IsAttached() || !nudge::Engine::HasCurrent()) return nullptr;
    nudge::SceneObject* obj = nudge::Engine::Current().CreateObject("OneShotAudio", &GetObject());
    auto* source = obj->AddComponent<nudge::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    return source;
}

// --- music --------------------------------------------------------------------------------------

nudge::AudioSource* SoundsController::GetMusicAudioSource() {
    // If the child was destroyed, the handle yields null and a new source is built.
    if (nudge::AudioSource* s = _musicAudioSource.Get()) return s;
    if (!IsAttached() || !nudge::Engine::HasCurrent()) return nullptr;
    nudge::SceneObject* obj = nudge::Engine::Current().CreateObject("BgmAudio", &GetObject());
    auto* source = obj->AddComponent<nudge::AudioSource>();
    source->SetPlayOnAwake(true);
    source->SetMusic(true);
    _musicAudioSource = source;
    return source;
}

void SoundsController::PlayMusic(SoundType sound) { PlayMusic(sound, GetSoundClip(sound)); }

void SoundsController::PlayMusic(SoundType sound, const std::shared_ptr<nudge::AudioClip>& clip) {
    // Music plays at pitch 1 whatever the table says; sound serves only to find the volume.
    PlayMusic(clip, GetSoundEffectVolume(sound), 1.0f, true);
}

void SoundsController::PlayMusic(const std::shared_ptr<nudge::AudioClip>& clip, float volume, float pitch, bool loop) {
    if (!m_backgroundMusic) return;
    if (!clip) {
        nudge::Log::Error("AudioClip is null");
        return;
    }
    nudge::AudioSource* source = GetMusicAudioSource();
    if (!source) return;
    // A fade-out still running belongs to the source: it ends here instead of stopping the new music.
    nudge::Tween::Kill(nudge::Handle<nudge::AudioSource>(source));
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(loop);
    source->Play();
}

void SoundsController::StopMusic(float fadeDuration) {
    // Reads the handle directly, so stopping never creates a source. The fade leaves the volume at
    // 0, and PlayMusic sets it again at the next start.
    nudge::AudioSource* source = _musicAudioSource.Get();
    if (!source) return;
    nudge::Handle<nudge::AudioSource> h(source);
    nudge::AudioTweens::Volume(*source, 0.0f, fadeDuration).OnComplete([h] {
        if (nudge::AudioSource* s = h.Get()) s->Stop();
    });
}

void SoundsController::PlayMusic() {
    // This pair drives the source wired in the scene, not _musicAudioSource, and follows the saved
    // preference instead of m_backgroundMusic.
    if (GlobalPrefs::Music() <= 0) return;
    if (nudge::AudioSource* s = bg_audioSource.Get()) s->Play();
}

void SoundsController::StopMusic() {
    if (nudge::AudioSource* s = bg_audioSource.Get()) s->Stop();
}

// --- content ------------------------------------------------------------------------------------

void SoundsController::Describe(nudge::TypeBuilder<SoundsController>& t) {
    t.Field("bg_audioSource", &SoundsController::bg_audioSource);
    // The casts select one overload each. The versions without parameters get their own names
    // because "PlayMusic" and "StopMusic" below stand for the ones that take an argument.
    t.Operation("PlayBackgroundSource", static_cast<void (SoundsController::*)()>(&SoundsController::PlayMusic));
    t.Operation("StopBackgroundSource", static_cast<void (SoundsController::*)()>(&SoundsController::StopMusic));
    t.Operation("PlaySoundEffect",
                static_cast<void (SoundsController::*)(SoundType)>(&SoundsController::PlaySoundEffect));
    t.Operation("PlayMultiSoundEffect", &SoundsController::PlayMultiSoundEffect);
    t.Operation("PlayMusic", static_cast<void (SoundsController::*)(SoundType)>(&SoundsController::PlayMusic));
    t.Operation("StopMusic", static_cast<void (SoundsController::*)(float)>(&SoundsController::StopMusic));
    t.Operation("SetSoundState", &SoundsController::SetSoundState);
    t.Operation("SetMusicState", &SoundsController::SetMusicState);
}

NUDGE_REGISTER_COMPONENT(SoundsController)

} // namespace game
