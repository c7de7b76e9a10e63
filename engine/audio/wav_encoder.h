#pragma once
// Builds RIFF WAV files from 16-bit PCM samples: the sound generator writes the game's effects with
// it, and tests make tones in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace nudge {

class WavEncoder {
public:
    /// A complete WAV file (PCM, 16-bit little-endian) of interleaved samples.
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int sampleRate, int channels);
    /// Writes Encode(...) to a file; false when the file cannot be written.
    static bool WriteFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels);
    /// A mono sine tone: frequency in Hz, seconds long, amplitude 0..1 of full scale.
    static std::vector<int16_t> Sine(double frequency, double seconds, int sampleRate, double amplitude);
};

} // namespace nudge
