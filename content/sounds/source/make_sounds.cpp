// The game's sound generator. Run by scripts/make-sounds, which builds it, renders the MIDI songs
// with FluidSynth, encodes Ogg Vorbis and writes content/sounds/. Two modes:
//   make_sounds synth DIR           every synthesized clip as DIR/<name>.wav (22050 Hz mono,
//                                   normalised) and every instrument clip as DIR/<name>.mid with
//                                   DIR/<name>.txt holding "<loudness dB> <seconds> <skip>"
//   make_sounds finish IN OUT DB S K  a rendered clip (16-bit mono WAV): K seconds left out at the
//                                   start, cut to S seconds (0: where its sound ends, then faded
//                                   out; a loop keeps every sample), normalised to DB
// The output is deterministic (seeded noise), so re-running reproduces the committed files.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog.h"
#include "engine/audio/wav_encoder.h"

namespace gen {

namespace {

constexpr double kPeakLimit = 0.79; // -2 dB of full scale: room for the encoder's overshoot

// RMS of the loudest 0.3 s window (the whole clip when shorter).
double LoudestRms(const Buffer& b, int rate) {
    const size_t w = std::min(b.size(), size_t(0.3 * rate));
    if (w == 0) return 0.0;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        sum += b[i] * b[i];
        if (i >= w) sum -= b[i - w] * b[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / double(w));
}

// Scales to the loudness target, then down again if the peak would pass the limit.
void Normalise(Buffer& b, double db, int rate) {
    double rms = LoudestRms(b, rate), peak = 0.0;
    for (double v : b) peak = std::max(peak, std::fabs(v));
    if (rms <= 1e-9 || peak <= 1e-9) return;
    double gain = std::pow(10.0, db / 20.0) / rms;
    if (peak * gain > kPeakLimit) gain = kPeakLimit / peak;
    for (double& v : b) v *= gain;
}

bool WriteWav(const std::string& path, const Buffer& b, int rate) {
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
    return nudge::WavEncoder::WriteFile(path, pcm, rate, 1);
}

// A 16-bit mono PCM WAV (as sox writes it); empty on failure.
Buffer ReadWav(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Buffer out;
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0) return out;
    auto u32 = [&](size_t at) {
        return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
    };
    size_t at = 12;
    int channels = 1, bits = 16;
    while (at + 8 <= d.size()) {
        uint32_t size = u32(at + 4);
        if (std::memcmp(&d[at], "fmt ", 4) == 0) {
            channels = d[at + 10];
            rate = int(u32(at + 12));
            bits = d[at + 22];
        } else if (std::memcmp(&d[at], "data", 4) == 0 && bits == 16 && channels == 1) {
            for (size_t i = 0; i + 1 < size && at + 8 + i + 1 < d.size(); i += 2)
                out.push_back(double(int16_t(d[at + 8 + i] | d[at + 9 + i] << 8)) / 32768.0);
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

int Synth(const std::string& dir) {
    Catalog c;
    AddVoiceSounds(c);
    AddWaterSounds(c);
    AddThingSounds(c);
    AddMusicSounds(c);
    bool ok = true;
    for (const SynthClip& s : c.synth) {
        Buffer b = s.make();
        if (!s.loop) Edges(b);
        Normalise(b, s.loudnessDb, kRate);
        bool w = WriteWav(dir + "/" + s.name + ".wav", b, kRate);
        std::printf("%s %s.wav (%.2f s)\n", w ? "synth" : "FAILED", s.name.c_str(), Len(b));
        ok &= w;
    }
    for (const MidiClip& m : c.midi) {
        bool w = WriteMidi(dir + "/" + m.name + ".mid", m.song);
        std::FILE* f = std::fopen((dir + "/" + m.name + ".txt").c_str(), "w");
        w = w && f && std::fprintf(f, "%.1f %.3f %.3f\n", m.loudnessDb, m.seconds, m.skip) > 0;
        if (f) std::fclose(f);
        std::printf("%s %s.mid\n", w ? "midi" : "FAILED", m.name.c_str());
        ok &= w;
    }
    return ok ? 0 : 1;
}

int Finish(const std::string& in, const std::string& out, double db, double seconds, double skip) {
    int rate = kRate;
    Buffer b = ReadWav(in, rate);
    if (b.empty()) {
        std::fprintf(stderr, "%s: not a 16-bit mono WAV\n", in.c_str());
        return 1;
    }
    b.erase(b.begin(), b.begin() + std::min(b.size(), size_t(skip * rate + 0.5)));
    if (seconds > 0.0) {
        b.resize(std::min(b.size(), size_t(seconds * rate + 0.5)));
    } else { // cut where the sound has died away (45 dB under its peak)
        double peak = 0.0;
        for (double v : b) peak = std::max(peak, std::fabs(v));
        size_t end = b.size();
        while (end > 0 && std::fabs(b[end - 1]) < peak * 0.0056) --end;
        b.resize(std::min(b.size(), end + size_t(0.02 * rate)));
    }
    if (skip <= 0.0) { // a fade at the end; a loop (cut from the middle of its render) keeps every sample
        const size_t n = std::min(b.size(), size_t(0.03 * rate));
        for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= double(i) / double(n);
    }
    Normalise(b, db, rate);
    if (!WriteWav(out, b, rate)) return 1;
    std::printf("finish %s (%.2f s)\n", out.c_str(), double(b.size()) / rate);
    return 0;
}

} // namespace

} // namespace gen

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "synth") == 0) return gen::Synth(argv[2]);
    if (argc == 7 && std::strcmp(argv[1], "finish") == 0)
        return gen::Finish(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]));
    std::fprintf(stderr, "usage: make_sounds synth DIR | make_sounds finish IN OUT DB SECONDS SKIP\n");
    return 2;
}
