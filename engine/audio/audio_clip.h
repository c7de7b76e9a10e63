#pragma once
// A sound for the mixer (WAV or OGG Vorbis) with its length. Short sounds are decoded into memory
// when loaded; long OGG sounds (music) stay encoded and are decoded while they play on the music
// channel, a piece at a time. Clips are shared (std::shared_ptr): sources keep the clips they play
// alive.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace nudge {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Decodes a file. With the mixer open the sound is converted to the mixer's format; without
    /// it (silent mode) only the length is read. nullptr (and an error log naming the file) on failure.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, const std::string& name);
    /// The bytes of a file, read in one go; false when it can't be opened or read.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);
    /// The same from the bytes of a file in memory; source names it in messages.
    static std::shared_ptr<AudioClip> LoadMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                 const std::string& source);

    /// A clip from PCM already decoded in the open mixer's format (see OggDecoder); nullptr when
    /// the mixer is closed or pcm is empty.
    static std::shared_ptr<AudioClip> FromPcm(const std::vector<uint8_t>& pcm, const std::string& name);

    /// Name the clip is known by (the asset name, e.g. "pop").
    const std::string& Name() const { return m_name; }
    /// Length in seconds at pitch 1.
    float Length() const { return m_length; }
    /// True when the mixer can play the sound (false in silent mode).
    bool HasSamples() const { return m_chunk != nullptr || m_stream != nullptr; }
    /// OGG sounds at least this long stream rather than being decoded whole when loaded.
    static constexpr float kStreamSeconds = 8.0f;
    /// True for a long sound kept encoded: on the music channel at pitch 1 it plays from
    /// MusicStream(); elsewhere it is decoded whole the first time it plays.
    bool Streamed() const { return m_stream != nullptr; }
    /// True when a file's bytes load as a streamed clip (a long OGG sound).
    static bool StreamsWhenLoaded(const std::vector<uint8_t>& bytes);
    /// The mixer's music stream of a streamed clip (nullptr otherwise).
    _Mix_Music* MusicStream() const { return m_stream; }

    /// The mixer chunk for a pitch: 1 is the clip itself, other values a copy resampled by linear
    /// interpolation (pitch and speed change together, like a tape), cached per 1/100 step.
    /// nullptr in silent mode. A streamed clip is decoded whole here on first use.
    Mix_Chunk* ChunkForPitch(float pitch);
    /// True when chunk is this clip's sound or one of its pitched copies.
    bool OwnsChunk(const Mix_Chunk* chunk) const;
    /// The pitch actually used for a requested one: rounded to 1/100 and clamped to 0.1..4.
    static float QuantizePitch(float pitch);

private:
    AudioClip() = default;
    /// file: where the bytes came from, if a file ("" for bytes in memory); a streamed clip then
    /// reads from the file as it plays instead of keeping a copy of it.
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* data, size_t size, const std::string& name,
                                                const std::string& source, const std::string& file = "");

    /// Decodes the whole sound into a chunk in the mixer's format; nullptr (and error) on failure.
    static Mix_Chunk* Decode(const uint8_t* data, size_t size, std::string& error);

    std::string m_name;
    float m_length = 0.0f;
    Mix_Chunk* m_chunk = nullptr;
    _Mix_Music* m_stream = nullptr;
    std::vector<uint8_t> m_encoded;      // a streamed clip's bytes when it has no file (its stream reads them)
    std::string m_file;                  // a streamed clip's file
    std::map<int, Mix_Chunk*> m_pitched; // pitch in 1/100 steps -> resampled copy
};

} // namespace nudge
