#pragma once
// Decodes a whole Ogg Vorbis file held in memory into interleaved PCM in a given output format
// (rate, sample format, channels), the way the mixer wants its chunks. The decode does not depend
// on the sound device's buffer size, so a device may run with any buffer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nudge {

class OggDecoder {
public:
    struct Output {
        int frequency = 44100;
        uint16_t format = 0; ///< an SDL_AudioFormat (AUDIO_S16SYS, ...)
        int channels = 2;
    };

    /// True when this build decodes Ogg Vorbis itself (the web build leaves it to the mixer).
    static bool Available();
    /// Decodes data into out (bytes in the output format). False, with a reason in error, when the
    /// bytes are not a readable Ogg Vorbis stream, or when cancel (if given) turns true meanwhile.
    /// Safe to run on any thread.
    static bool Decode(const uint8_t* data, size_t size, const Output& output, std::vector<uint8_t>& out,
                       std::string& error, const std::atomic<bool>* cancel = nullptr);
};

} // namespace nudge
