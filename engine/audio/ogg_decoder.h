#pragma once
// Decodes a whole Ogg Vorbis file held in memory into interleaved PCM in a given output format
// (rate, sample format, channels), the way the mixer wants its chunks. The decode does not depend
// on the sound device's buffer size, so a device may run with any buffer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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

    /// The same decode in steps, for a thread that has other work between them (a frame's spare
    /// time): the result is byte for byte what Decode gives. The data must outlive the job.
    class Job {
    public:
        Job(const uint8_t* data, size_t size, const Output& output);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        /// Decodes for about budgetMs (one packet at least); true once finished (then Ok()).
        bool Step(double budgetMs);
        bool Done() const { return m_done; }
        bool Ok() const { return m_ok; }
        const std::string& Error() const { return m_error; }
        /// The decoded bytes (empty unless Ok()).
        std::vector<uint8_t>& Pcm() { return m_out; }

    private:
        struct State;
        /// Decodes one packet; false when the sound ended or failed (the job is then finished).
        bool Packet();
        void Finish(bool ok);
        std::unique_ptr<State> m_state;
        std::vector<uint8_t> m_out;
        std::string m_error;
        bool m_done = false;
        bool m_ok = false;
    };
};

} // namespace nudge
