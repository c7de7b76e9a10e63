/*
 * Opens SDL_mixer, or runs silent without it, and turns play requests into voices. A voice ends by
 * the engine's clock and not by the mixer, so playing state and the record work the same in every
 * mode. LoadClip is the one way to a cached clip: it takes what is cached, finishes what OnUpdate
 * is decoding in steps, collects what the background thread decoded, or loads the file. The mutex
 * guards the preload map and queue; clips, stepped decodes and voices are used without it, so they
 * belong to the calling thread. OnUpdate must run regularly to advance stepped decodes, forget
 * ended voices and release stale clips.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/audio/ogg_decoder.h"
#include "engine/content/content_assets.h"
#include "engine/core/asset_epoch.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

// Streamed music is filed under this number too, although SDL_mixer plays it outside its numbered
// channels.
constexpr int kMusicChannel = 0; // reserved: never picked for effects
constexpr int kMaxMixChannels = 256;
// Mixer buffer of the dummy driver: 1.5 ms at 44100 Hz. (Clips are decoded whole by the engine,
// not in pieces of the device buffer, so the buffer size does not change what they hold.)
constexpr int kDummyBufferFrames = 64;

// Time of each update given to clips decoded in steps.
constexpr double kStepBudgetMs = 1.0;

// A decode of bytes into the open mixer's format; nullptr when the mixer tells none.
std::unique_ptr<OggDecoder::Job> NewJob(const std::vector<uint8_t>& bytes) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    return std::make_unique<OggDecoder::Job>(bytes.data(), bytes.size(), OggDecoder::Output{freq, format, channels});
}

// Systems in order of creation. Current gives the last one, so destroying a nested system brings
// back the one before it.
std::vector<AudioSystem*>& LiveSystems() {
    static std::vector<AudioSystem*> live;
    return live;
}

std::string DefaultClipPath(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path root(ContentAssets::Root());
    // The overloads taking an error code report failure by returning false instead of throwing.
    std::error_code ec;
    // A content-relative path ("sounds/pop.wav") first, then a bare name in the sounds folder.
    if (fs::path(name).is_relative() && fs::is_regular_file(root / name, ec)) return (root / name).string();
    // "pop" is tried as sounds/pop, then sounds/pop.ogg, then sounds/pop.wav, so OGG wins over
    // WAV. An absolute path replaces the root when joined, so it is tried as it stands.
    for (const char* ext : {"", ".ogg", ".wav"}) {
        fs::path p = root / "sounds" / (name + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// The name a clip is known by: the file name without folder and extension ("pop").
std::string ClipNameOf(const std::string& nameOrPath) {
    std::string stem = std::filesystem::path(nameOrPath).stem().string();
    // A path ending in a slash has no stem; the whole text then serves as the name.
    return stem.empty() ? nameOrPath : stem;
}

// Rounds to the nearest of the mixer's steps from 0 to 128: 0.7 gives 89.6 + 0.5, cut to 90.
int ToMixVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

} // namespace

AudioSystem::AudioSystem(AudioSettings settings) : m_settings(settings) {
    LiveSystems().push_back(this);
    Open();
}

AudioSystem::~AudioSystem() {
    // Runs while this system is still in the live list, so Current can return it during the
    // shutdown.
    Close();
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

AudioSystem* AudioSystem::Current() {
    auto& live = LiveSystems();
    return live.empty() ? nullptr : live.back();
}

bool AudioSystem::SoundOutputFound() {
#ifdef __EMSCRIPTEN__
    return true; // a page plays through the browser's Web Audio
#endif
    auto exists = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    };
    // One sign of a sound output is enough, and none is tested by opening it; Open still falls
    // back when the device fails.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        if (exists(std::string(run) + "/pulse/native") || exists(std::string(run) + "/pipewire-0")) return true;
    if (exists("/run/pulse/native")) return true;
    // With no card this file says "no soundcards", so another non-empty line counts as a card. If
    // the file can't be opened, the loop ends at once.
    std::ifstream cards("/proc/asound/cards");
    for (std::string line; std::getline(cards, line);)
        if (!line.empty() && line.find("no soundcards") == std::string::npos) return true;
    return false;
}

void AudioSystem::Open() {
    if (!m_settings.openDevice) {
        m_mode = AudioMode::Silent;
        return;
    }
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // A driver named in the environment is respected even if no output was found, since the
    // override hint below would beat it.
    const bool quietDummy = !(asked && *asked) && !SoundOutputFound();
    if (quietDummy) {
        Log::Info("audio: no sound card or sound server found; playing on the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    auto tryOpen = [this](bool dummy) -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // SDL's dummy device sleeps a buffer's length between mixes and two more when it closes,
        // so a small buffer lets the program end at once; nobody hears its latency.
        int frames = dummy ? std::min(m_settings.bufferFrames, kDummyBufferFrames) : m_settings.bufferFrames;
        if (Mix_OpenAudio(m_settings.frequency, AUDIO_S16SYS, m_settings.outputChannels, frames) != 0) {
            // Undoes the successful init, so each failed attempt leaves the subsystem count as it
            // was and a retry starts afresh.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    bool opened = tryOpen(quietDummy || (asked && std::string(asked) == "dummy"));
    // The override served this one opening; left in place it would also bind later ones in the
    // process.
    if (quietDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        // SDL does not fall back by itself when the sound card (or the driver asked for) fails.
        Log::Warning(std::string("audio: no sound device opened (") + SDL_GetError() + "); using the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = tryOpen(true);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            Log::Warning(std::string("audio: the dummy driver failed too (") + SDL_GetError() + "); running silent");
            m_mode = AudioMode::Silent;
            return;
        }
    }
    m_subsystemStarted = true;
    m_mixerOpen = true;
    Mix_Init(MIX_INIT_OGG);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    // The mode follows the driver SDL really opened, not the one that was asked for.
    m_mode = m_driver == "dummy" ? AudioMode::Dummy : AudioMode::Device;
    // At least two channels: one for music and one for effects.
    Mix_AllocateChannels(std::clamp(m_settings.mixChannels, 2, kMaxMixChannels));
    Mix_ReserveChannels(1);
    // Sized by the count the mixer really has. An owner of 0 means that no voice has used the
    // channel.
    m_channelOwner.assign(size_t(Mix_AllocateChannels(-1)), 0);
}

void AudioSystem::Close() {
    // The worker is joined first, because it uses this object's members and the open mixer's
    // format. Voices point at clips without owning them, so they go before the cache, and the
    // cache gives up its clips before the mixer closes.
    StopPreloading();
    m_stepped.clear();
    m_voices.clear();
    m_clips.clear();
    if (m_mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        m_mixerOpen = false;
    }
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
    }
}

int AudioSystem::MixChannelCount() const { return m_mixerOpen ? Mix_AllocateChannels(-1) : 0; }

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    // A name that failed before is found here with a null clip and returned as such, so the file
    // is not tried and reported again on each request.
    if (auto it = m_clips.find(name); it != m_clips.end()) {
        it->second.lastUsed = AssetEpoch::Current();
        return it->second.clip;
    }
    for (size_t i = 0; i < m_stepped.size(); ++i) {
        if (m_stepped[i].name != name) continue;
        // Asked for before its steps are done: the rest is decoded now.
        std::rotate(m_stepped.begin(), m_stepped.begin() + long(i), m_stepped.begin() + long(i) + 1);
        FinishStepped();
        if (auto it = m_clips.find(name); it != m_clips.end()) return it->second.clip;
        break; // it did not decode: loaded below as usual, which reports why
    }
    std::shared_ptr<AudioClip> clip;
    {
        std::unique_lock<std::mutex> lock(m_preloadMutex);
        auto it = m_preloads.find(name);
        if (it != m_preloads.end()) {
            // Not taken yet: decoded here; being decoded: waited for.
            auto queued = std::find(m_preloadQueue.begin(), m_preloadQueue.end(), name);
            if (queued != m_preloadQueue.end()) {
                m_preloadQueue.erase(queued);
            } else {
                // The wait releases the mutex so the worker can store its result. The iterator
                // stays valid meanwhile, since inserting into or erasing other entries of a
                // std::map does not move this one.
                m_preloadChanged.wait(lock, [&] { return it->second.done; });
                if (it->second.ok) clip = AudioClip::FromPcm(it->second.pcm, ClipNameOf(name));
            }
            // The result is used up either way; after a failed decode clip is still null and the
            // file is loaded below.
            m_preloads.erase(it);
        }
    }
    if (clip) {
        m_clips[name] = CachedClip{clip, AssetEpoch::Current()};
        return clip;
    }
    std::string path = m_locator ? m_locator(name) : DefaultClipPath(name);
    if (path.empty()) {
        Log::Error("audio: no sound file for the clip \"" + name + "\"");
    } else {
        clip = AudioClip::LoadFile(path, ClipNameOf(name));
    }
    // Failures are cached as well. ClearClipCache is what gives such a name another try.
    m_clips[name] = CachedClip{clip, AssetEpoch::Current()};
    return clip;
}

// Preloads in progress are dropped too, or they could bring back sounds decoded before the
// clearing. Clips held by sources live on through their shared pointers.
void AudioSystem::ClearClipCache() {
    StopPreloading();
    m_stepped.clear();
    m_clips.clear();
}

void AudioSystem::PreloadInSteps(const std::vector<std::string>& names) {
    // Decoding ahead needs the mixer's format, so with the mixer closed nothing is prepared and
    // LoadClip does the work.
    if (!m_mixerOpen || !OggDecoder::Available()) return;
    for (const std::string& name : names) {
        if (auto it = m_clips.find(name); it != m_clips.end()) {
            it->second.lastUsed = AssetEpoch::Current(); // wanted in this stretch: kept
            continue;
        }
        if (name.empty()) continue;
        if (std::any_of(m_stepped.begin(), m_stepped.end(), [&](const Stepped& s) { return s.name == name; })) continue;
        {
            std::lock_guard<std::mutex> lock(m_preloadMutex);
            if (auto it = m_preloads.find(name); it != m_preloads.end()) {
                auto queued = std::find(m_preloadQueue.begin(), m_preloadQueue.end(), name);
                if (queued == m_preloadQueue.end()) continue; // the background decoder has it
                // Still waiting in the queue, so it is taken over here. Removing both entries
                // under one lock keeps the worker from starting on it.
                m_preloadQueue.erase(queued);
                m_preloads.erase(it);
            }
        }
        std::string path = m_locator ? m_locator(name) : DefaultClipPath(name);
        if (path.empty()) continue; // LoadClip reports it
        std::vector<uint8_t> bytes;
        // The whole file is read now; just the decoding is spread over updates. Sounds that will
        // stream are left out, as LoadClip opens them without decoding them whole.
        if (!AudioClip::ReadFile(path, bytes) || AudioClip::StreamsWhenLoaded(bytes)) continue;
        m_stepped.push_back(Stepped{name, std::move(bytes), nullptr});
    }
}

// Completes the front entry, whether its job is untouched, half done or finished, and caches the
// clip if that worked.
void AudioSystem::FinishStepped() {
    if (m_stepped.empty()) return;
    Stepped& s = m_stepped.front();
    if (!s.job) s.job = NewJob(s.bytes);
    if (s.job) {
        // A budget of 1e9 ms is in effect no limit, so the decode runs to its end here.
        while (!s.job->Step(1e9)) {}
        // A failure is left to LoadClip, which decodes the file again and reports it.
        if (s.job->Ok())
            m_clips[s.name] = CachedClip{AudioClip::FromPcm(s.job->Pcm(), ClipNameOf(s.name)), AssetEpoch::Current()};
    }
    // Destroys the entry s refers to, so s must not be used after this.
    m_stepped.pop_front();
}

void AudioSystem::Preload(const std::vector<std::string>& names) {
#ifdef __EMSCRIPTEN__
    (void)names;
#else
    if (!m_mixerOpen || !OggDecoder::Available()) return;
    bool added = false;
    {
        std::lock_guard<std::mutex> lock(m_preloadMutex);
        for (const std::string& name : names) {
            if (auto it = m_clips.find(name); it != m_clips.end()) {
                it->second.lastUsed = AssetEpoch::Current(); // wanted in this stretch: kept
                continue;
            }
            if (name.empty() || m_preloads.count(name)) continue;
            // The locator is called with the mutex held, so it must not call back into methods
            // that lock it, such as PreloadsPending.
            std::string path = m_locator ? m_locator(name) : DefaultClipPath(name);
            if (path.empty()) continue; // LoadClip reports it
            m_preloads[name].path = path;
            m_preloadQueue.push_back(name);
            added = true;
        }
    }
    if (!added) return;
    m_preloadChanged.notify_all();
    // The thread starts with the first real request and then waits for more. It is joinable until
    // StopPreloading joins it, so there is at most one.
    if (!m_preloadThread.joinable()) {
        m_preloadStop = false;
        m_preloadThread = std::thread([this] { PreloadWorker(); });
    }
#endif
}

size_t AudioSystem::PreloadsPending() const {
    std::lock_guard<std::mutex> lock(m_preloadMutex);
    size_t n = 0;
    // Counts names waiting or being decoded. Finished ones stay in the map until LoadClip collects
    // them, but are no longer pending.
    for (const auto& [name, p] : m_preloads) n += p.done ? 0 : 1;
    return n;
}

void AudioSystem::StopPreloading() {
    if (m_preloadThread.joinable()) {
        m_preloadStop = true;
        m_preloadChanged.notify_all();
        m_preloadThread.join();
    }
    // With the worker joined, nothing else is filling these. Results not yet collected are
    // discarded, and a later Preload starts a new thread.
    std::lock_guard<std::mutex> lock(m_preloadMutex);
    m_preloads.clear();
    m_preloadQueue.clear();
}

void AudioSystem::PreloadWorker() {
#if defined(__linux__)
    // Behind the frames: the game's own thread comes first when both want the processor.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return;
    // Read once for the thread's life, which works because Close joins the thread before it closes
    // the mixer.
    const OggDecoder::Output output{freq, format, channels};
    std::unique_lock<std::mutex> lock(m_preloadMutex);
    for (;;) {
#if defined(__GLIBC__)
        // The queue is done: the decoder's scratch memory of this thread goes back to the system
        // (its own heap would keep it resident for good).
        if (m_preloadQueue.empty() && !m_preloadStop) {
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
#endif
        m_preloadChanged.wait(lock, [&] { return m_preloadStop || !m_preloadQueue.empty(); });
        if (m_preloadStop) return;
        // Name and path are copied because the lock is released below, while the file is read and
        // decoded. Taking the name off the queue is what tells LoadClip to wait for the result.
        const std::string name = m_preloadQueue.front();
        m_preloadQueue.erase(m_preloadQueue.begin());
        const std::string path = m_preloads[name].path;
        lock.unlock();
        std::vector<uint8_t> pcm;
        bool ok = false;
        std::vector<uint8_t> bytes;
        std::string error;
        // A sound that streams leaves ok false, so LoadClip opens it as a stream instead of using
        // PCM.
        if (AudioClip::ReadFile(path, bytes))
            if (!AudioClip::StreamsWhenLoaded(bytes))
                ok = OggDecoder::Decode(bytes.data(), bytes.size(), output, pcm, error, &m_preloadStop);
        lock.lock();
        // A failure is left to LoadClip, which decodes the file again and reports it.
        if (auto it = m_preloads.find(name); it != m_preloads.end()) {
            it->second.ok = ok;
            it->second.pcm = std::move(pcm);
            // LoadClip waits for this flag, so it is set together with the result under the lock.
            it->second.done = true;
        }
        m_preloadChanged.notify_all();
    }
}

std::string AudioSystem::LoadDataAsset(const std::string& name) const { return m_dataLoader ? m_dataLoader(name) : ""; }

int AudioSystem::AcquireChannel(bool music) {
    // Returned even if the channel is busy; Play has stopped the previous music voice by then.
    if (music) return kMusicChannel;
    for (;;) {
        const int n = Mix_AllocateChannels(-1);
        // Asks the mixer and not the voices, since a sound may run a little longer there than the
        // clock says.
        for (int ch = kMusicChannel + 1; ch < n; ++ch)
            if (!Mix_Playing(ch)) return ch;
        if (n >= kMaxMixChannels) return -1;
        // Doubles the channels up to the limit, 16 to 32 for example, and searches again. Resizing
        // keeps the owners of the channels already in use.
        Mix_AllocateChannels(std::min(n * 2, kMaxMixChannels));
        m_channelOwner.resize(size_t(Mix_AllocateChannels(-1)), 0);
    }
}

AudioSystem::VoiceId AudioSystem::Play(const PlayRequest& r) {
    const VoiceId id = m_nextId++;
    const float pitch = AudioClip::QuantizePitch(r.pitch);
    Voice v;
    v.loop = r.loop;
    v.clip = r.clip;
    // A 3 second clip at pitch 1.5 ends after 2 seconds. Without a clip the end is now, so the
    // voice counts as over at once unless it loops.
    v.end = Time::RealTime() + (r.clip ? double(r.clip->Length()) / pitch : 0.0);
    // Must come before the new sound starts, because both use the music channel.
    if (r.music && m_musicVoice) Stop(m_musicVoice);

    // The stream plays at its recorded speed only. Music at another pitch takes the branch below,
    // where ChunkForPitch decodes it whole.
    if (m_mixerOpen && r.clip && r.clip->Streamed() && r.music && pitch == 1.0f) {
        // Long music streams: the mixer decodes it a piece per mix on its own thread.
        Mix_VolumeMusic(ToMixVolume(r.volume));
        if (Mix_PlayMusic(r.clip->MusicStream(), r.loop ? -1 : 0) == 0) {
            v.channel = kMusicChannel;
            v.stream = true;
            m_channelOwner[size_t(kMusicChannel)] = id;
        } else {
            Log::Warning("audio: cannot play \"" + r.clip->Name() + "\": " + Mix_GetError());
        }
    } else if (m_mixerOpen && r.clip && r.clip->HasSamples()) {
        int ch = AcquireChannel(r.music);
        if (ch >= 0) {
            Mix_Volume(ch, ToMixVolume(r.volume));
            if (Mix_PlayChannel(ch, r.clip->ChunkForPitch(pitch), r.loop ? -1 : 0) == ch) {
                v.channel = ch;
                m_channelOwner[size_t(ch)] = id;
            } else {
                Log::Warning("audio: cannot play \"" + r.clip->Name() + "\": " + Mix_GetError());
            }
        } else {
            Log::Warning("audio: every mixer channel is busy; \"" + r.clip->Name() + "\" is not mixed");
        }
    }
    // Stored even when nothing could be mixed, so the caller gets an id that plays for the clip's
    // length in silent mode as well.
    m_voices[id] = v;
    if (r.music) m_musicVoice = id;

    AudioRecord::Entry e;
    e.kind = r.kind;
    e.clip = r.clip ? r.clip->Name() : "";
    e.source = r.source;
    e.volume = r.volume;
    // The record holds the rounded pitch that was used, not the one requested.
    e.pitch = pitch;
    e.loop = r.loop;
    e.channel = v.channel;
    e.realTime = Time::RealTime();
    e.gameTime = Time::GameTime();
    e.frame = Time::FrameCount();
    m_record.Add(std::move(e));
    return id;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    const int ch = it->second.channel;
    // The mixer may have finished this sound early and its channel gone to a newer voice. Without
    // the owner check, stopping the old voice would cut off the new one.
    if (m_mixerOpen && ch >= 0 && m_channelOwner[size_t(ch)] == id) {
        if (it->second.stream)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(ch);
    }
    m_voices.erase(it);
    if (m_musicVoice == id) m_musicVoice = 0;
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    auto it = m_voices.find(id);
    // A looping voice plays until it is stopped; others go by the clock, so the answer does not
    // depend on a sound card.
    return it != m_voices.end() && (it->second.loop || Time::RealTime() < it->second.end);
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    const int ch = it->second.channel;
    // As in Stop, the owner check keeps an old voice from changing the sound that now uses its
    // channel.
    if (m_mixerOpen && ch >= 0 && m_channelOwner[size_t(ch)] == id) {
        if (it->second.stream)
            Mix_VolumeMusic(ToMixVolume(volume));
        else
            Mix_Volume(ch, ToMixVolume(volume));
    }
}

int AudioSystem::ChannelOf(VoiceId id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? -1 : it->second.channel;
}

size_t AudioSystem::PlayingCount() const {
    size_t n = 0;
    for (const auto& [id, v] : m_voices)
        if (IsPlaying(id)) ++n;
    return n;
}

void AudioSystem::RecordStop(const std::string& clip, const std::string& source) {
    AudioRecord::Entry e;
    e.kind = AudioRecord::Kind::Stop;
    e.clip = clip;
    e.source = source;
    e.realTime = Time::RealTime();
    e.gameTime = Time::GameTime();
    e.frame = Time::FrameCount();
    m_record.Add(std::move(e));
}

void AudioSystem::OnUpdate() {
    if (!m_stepped.empty()) {
        Stepped& s = m_stepped.front();
        if (!s.job) s.job = NewJob(s.bytes);
        // One entry gets one step per update, so later ones wait their turn. FinishStepped also
        // removes an entry for which no job could be made.
        if (!s.job || s.job->Step(kStepBudgetMs)) FinishStepped();
    }
    const double now = Time::RealTime();
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        // Only the bookkeeping ends here; the mixer is left to play its last samples. InUse
        // therefore asks the mixer as well.
        if (!it->second.loop && now >= it->second.end) {
            if (m_musicVoice == it->first) m_musicVoice = 0;
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
    if (AssetEpoch::Current() != m_seenEpoch) {
        m_seenEpoch = AssetEpoch::Current();
        // A new epoch restarts the countdown, which gives the coming stretch time to ask for the
        // clips it wants.
        m_settle = AssetEpoch::kSettleFrames;
    }
    // With m_settle at 2, the release comes on the third update counting this one. It then rests
    // at -1 until the epoch changes again.
    if (m_settle >= 0 && m_settle-- == 0) ReleaseStaleClips();
}

bool AudioSystem::InUse(const AudioClip& clip) const {
    for (const auto& [id, v] : m_voices)
        if (v.clip == &clip) return true;
    if (!m_mixerOpen) return false;
    // The mixer runs on its own clock: a voice forgotten by game time may still be sounding.
    if (clip.Streamed() && Mix_PlayingMusic()) return true;
    // OwnsChunk also matches pitched copies, which are freed together with the clip.
    for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
        if (Mix_Playing(ch) && clip.OwnsChunk(Mix_GetChunk(ch))) return true;
    return false;
}

void AudioSystem::ReleaseStaleClips() {
    const size_t before = m_releasedClips;
    for (auto it = m_clips.begin(); it != m_clips.end();) {
        const CachedClip& c = it->second;
        // Failed names stay (they are not retried), and so does whatever is held or sounding.
        if (c.clip && c.clip.use_count() == 1 && AssetEpoch::Stale(c.lastUsed) && !InUse(*c.clip)) {
            it = m_clips.erase(it);
            ++m_releasedClips;
        } else {
            ++it;
        }
    }
    // Memory is handed back only if this pass released something.
    if (m_releasedClips != before) AssetEpoch::ReturnFreedMemory();
}

} // namespace nudge
