#pragma once
// The mixer of the engine: opens SDL_mixer (falling back to SDL's dummy driver when no sound card
// opens, and running silent when even that fails), loads clips by name, plays voices for the
// audio sources and keeps the AudioRecord of every play. Voice timing follows Time::RealTime, so
// playing state is the same in windowed, dummy, silent and headless runs.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/core/engine_system.h"

namespace nudge {

/// How the system produces sound.
enum class AudioMode {
    Device = 0, ///< a real output (or a driver chosen by SDL_AUDIODRIVER, e.g. "disk")
    Dummy = 1,  ///< SDL's dummy driver: mixed in real time, never heard
    Silent = 2, ///< no mixer at all: voices and the record still work
};

struct AudioSettings {
    int frequency = 44100;   ///< output rate in Hz
    int outputChannels = 2;  ///< stereo
    int bufferFrames = 1024; ///< mixer buffer (about 23 ms at 44100 Hz)
    int mixChannels = 32;    ///< simultaneous voices at start; grows when all are busy
    bool openDevice = true;  ///< false: start in silent mode without touching SDL audio
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The most recently created audio system that still exists (nullptr when none).
    static AudioSystem* Current();
    /// A sound server (PulseAudio, PipeWire) or a sound card is there. Without one, and with no
    /// driver asked for in SDL_AUDIODRIVER, the system opens the dummy driver straight away: the
    /// sound card drivers would only fail and print their errors on stderr.
    static bool SoundOutputFound();

    AudioMode Mode() const { return m_mode; }
    /// SDL's audio driver name ("pulseaudio", "dummy", "disk", ...); "" in silent mode.
    const std::string& DriverName() const { return m_driver; }
    /// Mixer channels allocated now (0 in silent mode).
    int MixChannelCount() const;

    // --- clips ------------------------------------------------------------------------------
    /// Finds the file of a clip name ("" when there is none). The default takes a content-relative
    /// path ("sounds/pop.wav") or looks in <content root>/sounds for <name>, <name>.ogg, <name>.wav.
    using ClipLocator = std::function<std::string(const std::string& name)>;
    void SetClipLocator(ClipLocator locator) { m_locator = std::move(locator); }
    /// Loads a clip by name or content path once and keeps it cached; nullptr (and an error log)
    /// when missing or broken. The clip is named by its file name without extension ("pop").
    /// A failed name is not retried until ClearClipCache. A clip that nothing holds or plays and
    /// that neither the current nor the previous stretch of play (AssetEpoch) asked for is let go
    /// a while after a new stretch begins; asked for again, it loads again.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    void ClearClipCache();
    /// Clips in the cache now (failed names included), and clips let go of so far (tests).
    size_t CachedClipCount() const { return m_clips.size(); }
    size_t ReleasedClipCount() const { return m_releasedClips; }
    /// Decodes clips (names as for LoadClip) on a background thread, so that their first LoadClip
    /// finds them ready instead of decoding them during a frame; LoadClip of a clip still being
    /// decoded waits for it. Only short Ogg Vorbis clips with the mixer open are decoded ahead
    /// (and nothing in builds without threads); the others load at LoadClip as before.
    void Preload(const std::vector<std::string>& names);
    /// Clips asked for by Preload whose decode has not finished yet.
    size_t PreloadsPending() const;
    /// Like Preload, but decoded on this thread a little every frame (about a millisecond of each
    /// update): for a clip due in a few frames, which a busy background decoder might not reach
    /// in time. A clip queued for the background and not started yet moves here; LoadClip of a
    /// clip still in steps finishes its decode at once.
    void PreloadInSteps(const std::vector<std::string>& names);
    /// Clips asked for by PreloadInSteps and not decoded yet.
    size_t StepsPending() const { return m_stepped.size(); }

    /// Data assets by name (such as the sound table): the content layer installs the loader, which
    /// returns the asset's text or "" when there is none.
    using DataAssetLoader = std::function<std::string(const std::string& name)>;
    void SetDataAssetLoader(DataAssetLoader loader) { m_dataLoader = std::move(loader); }
    /// The text of a data asset; "" when no loader is set or the asset does not exist.
    std::string LoadDataAsset(const std::string& name) const;

    // --- voices (used by AudioSource) --------------------------------------------------------
    using VoiceId = uint64_t;
    struct PlayRequest {
        AudioClip* clip = nullptr;
        float volume = 1.0f; ///< 0..1
        float pitch = 1.0f;  ///< see AudioClip::ChunkForPitch
        bool loop = false;
        bool music = false; ///< on the one music channel (stops the music playing there)
        AudioRecord::Kind kind = AudioRecord::Kind::Play;
        std::string source; ///< for the record
    };
    /// Starts a voice; returns its id (never 0). Recorded even when nothing can be mixed.
    VoiceId Play(const PlayRequest& request);
    /// Stops a voice now; unknown or finished ids are ignored.
    void Stop(VoiceId id);
    /// True until the voice's clip has run out (real time) or it was stopped; loops never run out.
    bool IsPlaying(VoiceId id) const;
    /// Changes the volume of a playing voice (0..1).
    void SetVolume(VoiceId id, float volume);
    /// Mixer channel of a playing voice, -1 when none.
    int ChannelOf(VoiceId id) const;
    /// Number of voices playing now.
    size_t PlayingCount() const;
    /// Adds a stop entry to the record (sources call it on Stop).
    void RecordStop(const std::string& clip, const std::string& source);

    /// Every play, one-shot and stop asked of this system (kept in every mode).
    AudioRecord& Record() { return m_record; }
    const AudioRecord& Record() const { return m_record; }

    /// Forgets the voices whose clips have run out; lets go of stale clips.
    void OnUpdate() override;

private:
    struct Voice {
        int channel = -1;
        double end = 0.0; // real time at which the clip runs out
        bool loop = false;
        bool stream = false; // on the mixer's music stream (channel is the music channel)
        const AudioClip* clip = nullptr;
    };
    struct CachedClip {
        std::shared_ptr<AudioClip> clip; // nullptr for a name that failed
        uint64_t lastUsed = 0;           // stretch of play that last asked for it
    };
    struct Preloaded {
        std::string path;
        bool done = false;
        bool ok = false;
        std::vector<uint8_t> pcm;
    };
    void Open();
    void Close();
    void StopPreloading();
    void PreloadWorker();
    /// Ends the decode of the first stepped clip: caches the clip when it decoded.
    void FinishStepped();
    int AcquireChannel(bool music);
    /// True while a voice or a mixer channel still plays the clip.
    bool InUse(const AudioClip& clip) const;
    void ReleaseStaleClips();

    AudioSettings m_settings;
    AudioMode m_mode = AudioMode::Silent;
    std::string m_driver;
    bool m_subsystemStarted = false;
    bool m_mixerOpen = false;
    ClipLocator m_locator;
    DataAssetLoader m_dataLoader;
    std::map<std::string, CachedClip> m_clips;
    uint64_t m_seenEpoch = 0;
    int m_settle = -1; // frames left before stale clips go; -1: nothing to do
    size_t m_releasedClips = 0;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<VoiceId> m_channelOwner; // voice that last started on each mixer channel
    VoiceId m_nextId = 1;
    VoiceId m_musicVoice = 0;
    AudioRecord m_record;

    // Background decoding (Preload): jobs by clip name, taken in order by one worker thread.
    mutable std::mutex m_preloadMutex;
    std::condition_variable m_preloadChanged;
    std::map<std::string, Preloaded> m_preloads;
    std::vector<std::string> m_preloadQueue;
    std::atomic<bool> m_preloadStop{false};
    std::thread m_preloadThread;

    // Decoding in steps on the frame's thread (PreloadInSteps), first clip first.
    struct Stepped {
        std::string name;
        std::vector<uint8_t> bytes;
        std::unique_ptr<OggDecoder::Job> job;
    };
    std::deque<Stepped> m_stepped;
};

} // namespace nudge
