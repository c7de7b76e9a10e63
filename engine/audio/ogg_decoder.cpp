/*
 * Decodes Ogg Vorbis bytes from memory with vorbisfile and converts them through an SDL audio
 * stream into the caller's output format. A job opens the data and creates the converter when
 * constructed, then each packet is read, converted and appended to the output until the end or an
 * error finishes it. Decode drives such a job in a loop, so both ways share one path. Under
 * Emscripten the same interface exists but reports failure at once.
 */
#include "engine/audio/ogg_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#ifndef __EMSCRIPTEN__
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#endif

namespace nudge {

#ifndef __EMSCRIPTEN__

namespace {

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// Hands out whole items only: with 10 bytes left, size 4 and count 5, it copies 2 items and
// advances 8 bytes. The zero check keeps the division valid.
size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (f->size - f->at) / size);
    std::memcpy(ptr, f->data + f->at, items * size);
    f->at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->at) : ogg_int64_t(f->size);
    ogg_int64_t to = base + offset;
    // Seeking exactly to the end is allowed; a refused seek leaves the position unchanged.
    if (to < 0 || to > ogg_int64_t(f->size)) return -1;
    f->at = size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

} // namespace

bool OggDecoder::Available() { return true; }

// Lives on the heap because vorbisfile keeps a pointer to file between calls, so its address must
// stay fixed.
struct OggDecoder::Job::State {
    MemoryFile file;
    OggVorbis_File vf{};
    bool open = false;
    SDL_AudioStream* stream = nullptr;
    char buffer[16384];
};

OggDecoder::Job::Job(const uint8_t* data, size_t size, const Output& output) : m_state(std::make_unique<State>()) {
    State& st = *m_state;
    st.file = MemoryFile{data, size, 0};
    // There is no close callback, since the bytes belong to the caller.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&st.file, &st.vf, nullptr, 0, callbacks) != 0) {
        m_error = "not a readable Ogg Vorbis stream";
        Finish(false);
        return;
    }
    st.open = true;
    const vorbis_info* info = ov_info(&st.vf, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        m_error = "no Vorbis stream information";
        Finish(false);
        return;
    }
    st.stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(info->channels), int(info->rate), SDL_AudioFormat(output.format),
                                   Uint8(output.channels), output.frequency);
    if (!st.stream) {
        m_error = std::string("cannot convert the sound: ") + SDL_GetError();
        Finish(false);
        return;
    }
    const ogg_int64_t frames = ov_pcm_total(&st.vf, -1);
    if (frames > 0) {
        // Room for the whole sound after conversion, so the buffer grows once.
        const double ratio = double(output.frequency) / double(info->rate);
        const int outBytesPerFrame = (SDL_AUDIO_BITSIZE(output.format) / 8) * output.channels;
        // One second at 22050 Hz going to 44100 Hz 16-bit stereo reserves (44100 + 64) * 4 =
        // 176656 bytes.
        m_out.reserve(size_t(double(frames) * ratio + 64) * size_t(outBytesPerFrame));
    }
}

OggDecoder::Job::~Job() { Finish(false); }

namespace {

void Drain(SDL_AudioStream* stream, std::vector<uint8_t>& out) {
    for (int ready; (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
        const size_t at = out.size();
        out.resize(at + size_t(ready));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
        // Trims the room made above to what was really delivered; an error code counts as zero
        // bytes.
        out.resize(at + size_t(std::max(got, 0)));
        if (got <= 0) break;
    }
}

} // namespace

bool OggDecoder::Job::Packet() {
    State& st = *m_state;
    for (;;) {
        int section = 0;
        const long got =
            ov_read(&st.vf, st.buffer, int(sizeof st.buffer), SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (got == OV_HOLE) continue; // a gap in the data: the decoder resynchronises
        if (got < 0) {
            m_error = "the Vorbis data is damaged";
            Finish(false);
            return false;
        }
        if (got == 0) {
            // The converter may hold back samples until flushed, so the tail is collected only
            // after this.
            SDL_AudioStreamFlush(st.stream);
            Drain(st.stream, m_out);
            if (m_out.empty()) m_error = "the sound has no samples";
            // Finish frees the state, so st must not be touched afterwards.
            Finish(!m_out.empty());
            return false;
        }
        if (SDL_AudioStreamPut(st.stream, st.buffer, int(got)) != 0) {
            m_error = std::string("cannot convert the sound: ") + SDL_GetError();
            Finish(false);
            return false;
        }
        Drain(st.stream, m_out);
        return true;
    }
}

bool OggDecoder::Job::Step(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The clock is checked after a packet, so even a zero budget makes progress.
    while (!m_done && Packet())
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
    return m_done;
}

// Releases decoder and converter once; later calls, including the destructor's, return at the null
// state. The first result stands, and failure discards partial output.
void OggDecoder::Job::Finish(bool ok) {
    if (!m_state) return;
    if (m_state->stream) SDL_FreeAudioStream(m_state->stream);
    if (m_state->open) ov_clear(&m_state->vf);
    m_state.reset();
    if (!m_done) {
        m_done = true;
        m_ok = ok;
        if (!ok) m_out.clear();
    }
}

bool OggDecoder::Decode(const uint8_t* data, size_t size, const Output& output, std::vector<uint8_t>& out,
                        std::string& error, const std::atomic<bool>* cancel) {
    out.clear();
    Job job(data, size, output);
    while (!job.Done()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            error = "cancelled";
            return false;
        }
        // A zero budget decodes one packet per call, so cancel is polled between packets.
        job.Step(0.0);
    }
    if (!job.Ok()) {
        error = job.Error();
        return false;
    }
    out = std::move(job.Pcm());
    return true;
}

#else

bool OggDecoder::Available() { return false; }

bool OggDecoder::Decode(const uint8_t*, size_t, const Output&, std::vector<uint8_t>& out, std::string& error,
                        const std::atomic<bool>*) {
    out.clear();
    error = "this build leaves Ogg Vorbis decoding to the mixer";
    return false;
}

// Must be a complete type for the unique_ptr destructor to compile.
struct OggDecoder::Job::State {};

OggDecoder::Job::Job(const uint8_t*, size_t, const Output&) {
    m_error = "this build leaves Ogg Vorbis decoding to the mixer";
    // Born finished with Ok() still false, so loops waiting on Done() end immediately.
    m_done = true;
}

OggDecoder::Job::~Job() = default;

bool OggDecoder::Job::Step(double) { return true; }

bool OggDecoder::Job::Packet() { return false; }

void OggDecoder::Job::Finish(bool) {}

#endif

} // namespace nudge
