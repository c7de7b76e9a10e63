#include "engine/audio/ogg_decoder.h"

#include <SDL.h>

#include <algorithm>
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
    if (to < 0 || to > ogg_int64_t(f->size)) return -1;
    f->at = size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->at); }

} // namespace

bool OggDecoder::Available() { return true; }

bool OggDecoder::Decode(const uint8_t* data, size_t size, const Output& output, std::vector<uint8_t>& out,
                        std::string& error, const std::atomic<bool>* cancel) {
    out.clear();
    MemoryFile file{data, size, 0};
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(&vf);
        error = "no Vorbis stream information";
        return false;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, Uint8(info->channels), int(info->rate), SDL_AudioFormat(output.format),
                           Uint8(output.channels), output.frequency);
    if (!stream) {
        ov_clear(&vf);
        error = std::string("cannot convert the sound: ") + SDL_GetError();
        return false;
    }
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    if (frames > 0) {
        // Room for the whole sound after conversion, so the buffer grows once.
        const double ratio = double(output.frequency) / double(info->rate);
        const int outBytesPerFrame = (SDL_AUDIO_BITSIZE(output.format) / 8) * output.channels;
        out.reserve(size_t(double(frames) * ratio + 64) * size_t(outBytesPerFrame));
    }
    char buffer[16384];
    bool ok = true;
    auto drain = [&] {
        for (int ready; (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
            const size_t at = out.size();
            out.resize(at + size_t(ready));
            const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
            out.resize(at + size_t(std::max(got, 0)));
            if (got <= 0) break;
        }
    };
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            error = "cancelled";
            ok = false;
            break;
        }
        int section = 0;
        const long got =
            ov_read(&vf, buffer, int(sizeof buffer), SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (got == OV_HOLE) continue; // a gap in the data: the decoder resynchronises
        if (got < 0) {
            error = "the Vorbis data is damaged";
            ok = false;
            break;
        }
        if (got == 0) break;
        if (SDL_AudioStreamPut(stream, buffer, int(got)) != 0) {
            error = std::string("cannot convert the sound: ") + SDL_GetError();
            ok = false;
            break;
        }
        drain();
    }
    if (ok) {
        SDL_AudioStreamFlush(stream);
        drain();
    }
    SDL_FreeAudioStream(stream);
    ov_clear(&vf);
    if (ok && out.empty()) {
        error = "the sound has no samples";
        ok = false;
    }
    if (!ok) out.clear();
    return ok;
}

#else

bool OggDecoder::Available() { return false; }

bool OggDecoder::Decode(const uint8_t*, size_t, const Output&, std::vector<uint8_t>& out, std::string& error,
                        const std::atomic<bool>*) {
    out.clear();
    error = "this build leaves Ogg Vorbis decoding to the mixer";
    return false;
}

#endif

} // namespace nudge
