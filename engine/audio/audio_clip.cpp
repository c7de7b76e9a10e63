/*
 * Turns WAV or OGG bytes into clips that SDL_mixer can play. Loading from a file and from memory
 * both end in FromBytes, which checks the signature and then opens a music stream for a long OGG
 * sound, decodes the sound into a chunk in the mixer's format or, with the mixer closed, works out
 * just the length. ChunkForPitch later hands out the chunk for a pitch, resampling and caching
 * copies as they are asked for. A clip owns its chunks and its stream and frees them in its
 * destructor, so the raw pointers it gives out hold only while the clip lives.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/ogg_decoder.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

// Mix_QuerySpec returns how many times the mixer has been opened, so 0 means it is closed and the
// outputs must not be used.
bool MixerOpen(int* freq, Uint16* format, int* channels) { return Mix_QuerySpec(freq, format, channels) != 0; }

// Length of an Ogg Vorbis stream from its headers alone: the sample rate from the identification
// header and the granule position (samples per channel) of the last page. 0 when not readable.
float OggVorbisLength(const uint8_t* d, size_t n) {
    static const uint8_t kId[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    const uint8_t* found = std::search(d, d + n, kId, kId + sizeof kId);
    const size_t id = size_t(found - d);
    // A missing header leaves id equal to n, which fails this check too. The rate sits 12 to 15
    // bytes after the match, so 16 bytes must be there.
    if (id + 16 > n) return 0.0f;
    // Lowest byte first: 0x44 0xAC 0 0 is 0xAC44, or 44100 Hz.
    uint32_t rate =
        uint32_t(d[id + 12]) | uint32_t(d[id + 13]) << 8 | uint32_t(d[id + 14]) << 16 | uint32_t(d[id + 15]) << 24;
    if (rate == 0) return 0.0f;
    // The last "OggS" with a granule position set, searched from the end (the last page is near
    // it): the same page a walk over every "OggS" from the start ends on.
    uint64_t granule = 0;
    // A page header is read up to its 14th byte. With n = 100 the first position tried is 86,
    // whose last byte read is 99; below 14 bytes the loop does not run.
    for (size_t at = n >= 14 ? n - 14 + 1 : 0; at-- > 0;) {
        if (d[at] != 'O' || std::memcmp(d + at, "OggS", 4) != 0) continue;
        uint64_t g = 0;
        for (int i = 0; i < 8; ++i) g |= uint64_t(d[at + 6 + i]) << (8 * i);
        // All bits set marks a page on which no packet ends. It carries no position, so the search
        // goes on backwards.
        if (g != ~uint64_t(0)) {
            granule = g;
            break;
        }
    }
    // 441000 samples at 44100 Hz give 10 seconds.
    return float(double(granule) / rate);
}

// A pitched copy of a 16-bit chunk: frames resampled by linear interpolation.
Mix_Chunk* Resample(const Mix_Chunk& src, int channels, double pitch) {
    // This view holds for 16-bit samples only; ChunkForPitch checks the mixer's format before it
    // calls.
    const auto* in = reinterpret_cast<const int16_t*>(src.abuf);
    const size_t inFrames = src.alen / (2 * size_t(channels));
    if (inFrames < 2) return nullptr;
    // Pitch 2 turns 1000 frames into 500 and pitch 0.5 turns them into 2000. At least one frame is
    // kept, so the chunk is not empty.
    const size_t outFrames = std::max<size_t>(1, size_t(double(inFrames) / pitch));
    const size_t bytes = outFrames * 2 * size_t(channels);
    auto* buf = static_cast<int16_t*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buf || !chunk) {
        // SDL_free accepts null, so whichever of the two allocations succeeded is released.
        SDL_free(buf);
        SDL_free(chunk);
        return nullptr;
    }
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * pitch;
        // With 10 input frames at pitch 0.5, output frame 19 reads position 9.5. Both i0 and i1
        // are then 9, so the last sample is held instead of reading past the end.
        size_t i0 = std::min(size_t(pos), inFrames - 1);
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        double t = pos - double(i0);
        for (int c = 0; c < channels; ++c) {
            double v = in[i0 * channels + c] * (1.0 - t) + in[i1 * channels + c] * t;
            buf[f * channels + c] = int16_t(std::lround(v));
        }
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the buffer with SDL_free
    chunk->abuf = reinterpret_cast<Uint8*>(buf);
    chunk->alen = Uint32(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// A chunk owning a copy of PCM bytes (freed with SDL_free by Mix_FreeChunk).
Mix_Chunk* ChunkOf(const std::vector<uint8_t>& pcm) {
    auto* buf = static_cast<Uint8*>(SDL_malloc(pcm.size()));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buf || !chunk) {
        SDL_free(buf);
        SDL_free(chunk);
        return nullptr;
    }
    std::memcpy(buf, pcm.data(), pcm.size());
    chunk->allocated = 1;
    chunk->abuf = buf;
    chunk->alen = Uint32(pcm.size());
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

// The body runs before the members are destroyed, so the stream is closed while the m_encoded
// bytes it may read from still exist.
AudioClip::~AudioClip() {
    for (auto& [step, chunk] : m_pitched) Mix_FreeChunk(chunk);
    if (m_chunk) Mix_FreeChunk(m_chunk);
    if (m_stream) Mix_FreeMusic(m_stream);
}

Mix_Chunk* AudioClip::Decode(const uint8_t* data, size_t size, std::string& error) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!MixerOpen(&freq, &format, &channels)) {
        error = "the mixer is not open";
        return nullptr;
    }
    const bool isOgg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
    if (isOgg && OggDecoder::Available()) {
        std::vector<uint8_t> pcm;
        if (!OggDecoder::Decode(data, size, {freq, format, channels}, pcm, error)) return nullptr;
        Mix_Chunk* chunk = ChunkOf(pcm);
        if (!chunk) error = "out of memory";
        return chunk;
    }
    // WAV sounds come here, and OGG sounds when OggDecoder is not available. The loader converts
    // to the mixer's open format, and the 1 makes it close the SDL_RWops, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (!chunk) error = Mix_GetError();
    return chunk;
}

bool AudioClip::ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Opened at its end, so tellg gives the size and the buffer is allocated once.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        // Not a plain file: read to its end.
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    bytes.resize(size_t(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Keeps just what arrived if the file turned out shorter. A short read sets the eof and fail
    // flags but not bad, so it still counts as read; an empty file gives true with no bytes.
    bytes.resize(size_t(in.gcount()));
    return !in.bad();
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error(path + ": cannot open the sound file");
        return nullptr;
    }
    return FromBytes(bytes.data(), bytes.size(), name, path, path);
}

std::shared_ptr<AudioClip> AudioClip::LoadMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                 const std::string& source) {
    return FromBytes(bytes.data(), bytes.size(), name, source);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const uint8_t* data, size_t size, const std::string& name,
                                                const std::string& source, const std::string& file) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = name;
    const bool isOgg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
    const bool isWav = size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
    if (!isOgg && !isWav) {
        Log::Error(source + ": not a WAV or OGG sound");
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (MixerOpen(&freq, &format, &channels)) {
        if (isOgg) {
            // A long sound stays encoded: its music stream decodes a piece per mix while it plays.
            const float length = OggVorbisLength(data, size);
            // A length of 0, from headers that can't be read, is below the limit, so such a sound
            // goes to the full decode.
            if (length >= kStreamSeconds) {
                SDL_RWops* rw = nullptr;
                if (!file.empty()) {
                    clip->m_file = file;
                    rw = SDL_RWFromFile(file.c_str(), "rb");
                }
                if (!rw) {
                    // Reached for bytes from memory, or when the file can't be opened again. The
                    // stream reads straight from m_encoded, so that vector must not change while
                    // m_stream exists.
                    clip->m_encoded.assign(data, data + size);
                    rw = SDL_RWFromConstMem(clip->m_encoded.data(), int(clip->m_encoded.size()));
                }
                clip->m_stream = Mix_LoadMUS_RW(rw, 1);
                if (!clip->m_stream) {
                    Log::Error(source + ": cannot decode the sound: " + Mix_GetError());
                    return nullptr;
                }
                clip->m_length = length;
                return clip;
            }
        }
        std::string error;
        clip->m_chunk = Decode(data, size, error);
        if (!clip->m_chunk) {
            Log::Error(source + ": cannot decode the sound: " + error);
            return nullptr;
        }
        const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes last 1 second. The
        // chunk is already converted, hence the mixer's format here and not the file's.
        clip->m_length = float(double(clip->m_chunk->alen) / (double(bytesPerFrame) * freq));
        return clip;
    }
    // Silent mode: nothing is mixed, but the length still matters to callers that wait for a clip.
    if (isWav) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1, &spec, &buf, &len)) {
            Log::Error(source + ": cannot read the WAV sound: " + SDL_GetError());
            return nullptr;
        }
        const int bytesPerFrame = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        clip->m_length =
            bytesPerFrame > 0 && spec.freq > 0 ? float(double(len) / (double(bytesPerFrame) * spec.freq)) : 0.0f;
        SDL_FreeWAV(buf);
    } else {
        clip->m_length = OggVorbisLength(data, size);
    }
    return clip;
}

// Makes the same test as FromBytes does with the mixer open, so preloading can pass over sounds
// that would not be decoded whole. The two must be changed together.
bool AudioClip::StreamsWhenLoaded(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 &&
           OggVorbisLength(bytes.data(), bytes.size()) >= kStreamSeconds;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(const std::vector<uint8_t>& pcm, const std::string& name) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (pcm.empty() || !MixerOpen(&freq, &format, &channels)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = name;
    clip->m_chunk = ChunkOf(pcm);
    if (!clip->m_chunk) return nullptr;
    // The PCM carries no format of its own; the length is right only if it was decoded for the
    // mixer as it is open now.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    clip->m_length = float(double(pcm.size()) / (double(bytesPerFrame) * freq));
    return clip;
}

bool AudioClip::OwnsChunk(const Mix_Chunk* chunk) const {
    if (!chunk) return false;
    if (chunk == m_chunk) return true;
    for (const auto& [step, c] : m_pitched)
        if (c == chunk) return true;
    return false;
}

float AudioClip::QuantizePitch(float pitch) {
    // NaN would pass through the clamp and has no usable rounding. Infinities also become 1 here
    // instead of a limit.
    if (!std::isfinite(pitch)) return 1.0f;
    float p = std::clamp(pitch, 0.1f, 4.0f);
    // 1.234 becomes 1.23, and 0.02 has already been raised to 0.1.
    return float(std::lround(p * 100.0f)) / 100.0f;
}

Mix_Chunk* AudioClip::ChunkForPitch(float pitch) {
    if (!m_chunk && m_stream) {
        // Played as an effect or pitched: decoded whole, once.
        std::vector<uint8_t> bytes = m_encoded;
        if (bytes.empty() && !m_file.empty()) ReadFile(m_file, bytes);
        std::string error;
        // The chunk is kept beside the stream, so later calls skip this block while music at pitch
        // 1 can still use the stream.
        m_chunk = Decode(bytes.data(), bytes.size(), error);
        if (!m_chunk) Log::Error(m_name + ": cannot decode the sound: " + error);
    }
    if (!m_chunk) return nullptr;
    // An integer key lets nearly equal pitches share one copy: 1.5 and 1.503 both give step 150.
    const int step = int(std::lround(QuantizePitch(pitch) * 100.0f));
    if (step == 100) return m_chunk;
    if (auto it = m_pitched.find(step); it != m_pitched.end()) return it->second;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Resample works on 16-bit samples only, so with another format the sound plays at its
    // original pitch. The same fallback serves when no copy can be made.
    if (!MixerOpen(&freq, &format, &channels) || SDL_AUDIO_BITSIZE(format) != 16) return m_chunk;
    Mix_Chunk* pitched = Resample(*m_chunk, channels, step / 100.0);
    if (!pitched) return m_chunk;
    m_pitched[step] = pitched;
    return pitched;
}

} // namespace nudge
