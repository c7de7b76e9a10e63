/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and can pass those
 * bytes to a binary file stream. Put16, Put32 and PutTag append to one growing buffer, so the
 * order of the calls in Encode is the file layout.
 */
#include "engine/audio/wav_encoder.h"

#include <cmath>
#include <fstream>

namespace nudge {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first whatever the host's byte order: 0x00000010 is stored as 10 00 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
} // namespace

std::vector<uint8_t> WavEncoder::Encode(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, uint32_t(sampleRate * channels * 2));
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, uint16_t(s));
    return out;
}

bool WavEncoder::WriteFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels) {
    std::vector<uint8_t> bytes = Encode(samples, sampleRate, channels);
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<int16_t> WavEncoder::Sine(double frequency, double seconds, int sampleRate, double amplitude) {
    // A negative length yields no samples, and a fractional count is cut off.
    const size_t n = size_t(std::max(0.0, seconds) * sampleRate);
    std::vector<int16_t> out(n);
    const double twoPi = 6.283185307179586;
    for (size_t i = 0; i < n; ++i)
        out[i] = int16_t(std::lround(32767.0 * amplitude * std::sin(twoPi * frequency * double(i) / sampleRate)));
    return out;
}

} // namespace nudge
