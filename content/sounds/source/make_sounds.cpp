// Synthesizes the game's sound effects and background music (no recorded material).
// Build and run from the project root:
//   g++ -std=c++20 -O2 -I. content/sounds/source/make_sounds.cpp engine/audio/wav_encoder.cpp -o make_sounds
//   ./make_sounds content/sounds
//   oggenc -Q -q 3 content/sounds/music_loop.wav -o content/sounds/music_loop.ogg && rm content/sounds/music_loop.wav
// The output is deterministic (fixed noise seed), so re-running reproduces the committed files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/wav_encoder.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<double>;

Buffer Make(double seconds) { return Buffer(size_t(seconds * kRate), 0.0); }

uint32_t g_seed = 12345;
double Noise() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return double(g_seed >> 8) / double(1 << 24) * 2.0 - 1.0;
}

// Attack in seconds, then exponential decay with the given time constant.
double Env(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A sine note with a few harmonics ("bell" adds inharmonic shimmer); wrap mixes the tail into the
// start (for loops).
void Note(Buffer& b, double start, double freq, double length, double gain, double attack, double decay,
          bool bell = false, bool wrap = false) {
    const size_t n = b.size();
    const size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        double t = double(i) / kRate;
        double e = Env(t, attack, decay) * gain;
        // Soft end so nothing clicks when the note is cut.
        double tail = std::min(1.0, (length - t) / 0.02);
        double s = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2.0 * freq * t) +
                   0.1 * std::sin(kTwoPi * 3.0 * freq * t);
        if (bell) s += 0.25 * std::sin(kTwoPi * 2.76 * freq * t) * std::exp(-t / 0.15);
        b[at] += s * e * tail / 1.4;
    }
}

// A sine whose frequency glides from f0 to f1 over the sound.
void Sweep(Buffer& b, double f0, double f1, double gain, double attack, double decay) {
    double phase = 0.0;
    const double len = double(b.size()) / kRate;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / len);
        phase += kTwoPi * f / kRate;
        b[i] += std::sin(phase) * Env(t, attack, decay) * gain * std::min(1.0, (len - t) / 0.01);
    }
}

std::vector<int16_t> ToPcm(const Buffer& b, double peak) {
    double m = 1e-9;
    for (double v : b) m = std::max(m, std::fabs(v));
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = int16_t(std::lround(b[i] / m * peak * 32767.0));
    return out;
}

bool Save(const std::string& dir, const char* name, const Buffer& b, double peak) {
    std::string path = dir + "/" + name;
    bool ok = nudge::WavEncoder::WriteFile(path, ToPcm(b, peak), kRate, 1);
    std::printf("%s %s (%.2f s)\n", ok ? "wrote" : "FAILED", path.c_str(), double(b.size()) / kRate);
    return ok;
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    bool ok = true;

    { // pop: a quick downward bubble
        Buffer b = Make(0.14);
        Sweep(b, 950.0, 260.0, 1.0, 0.002, 0.04);
        ok &= Save(dir, "pop.wav", b, 0.8);
    }
    { // click: a short bright tick with a breath of noise
        Buffer b = Make(0.05);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            b[i] = (0.6 * std::sin(kTwoPi * 2200.0 * t) + 0.4 * Noise()) * Env(t, 0.0005, 0.008);
        }
        ok &= Save(dir, "click.wav", b, 0.6);
    }
    { // whoosh: noise through a lowpass that opens and closes
        Buffer b = Make(0.5);
        double y = 0.0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / b.size();
            double shape = std::sin(3.14159265 * t);
            double a = 0.02 + 0.25 * shape; // one-pole coefficient ~ cutoff
            y += a * (Noise() - y);
            b[i] = y * shape * shape;
        }
        ok &= Save(dir, "whoosh.wav", b, 0.7);
    }
    { // tick: a small wooden knock
        Buffer b = Make(0.07);
        Note(b, 0.0, 1400.0, 0.07, 1.0, 0.001, 0.012);
        ok &= Save(dir, "tick.wav", b, 0.6);
    }
    { // success chime: two bell notes a fifth apart
        Buffer b = Make(0.8);
        Note(b, 0.0, Midi(88), 0.8, 0.8, 0.003, 0.25, true);
        Note(b, 0.09, Midi(95), 0.71, 0.8, 0.003, 0.3, true);
        ok &= Save(dir, "success_chime.wav", b, 0.7);
    }
    { // level complete: a rising major arpeggio ending on a held chord
        Buffer b = Make(1.8);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) Note(b, 0.12 * i, Midi(notes[i]), 1.8 - 0.12 * i, 0.7, 0.004, 0.18, true);
        for (int n : {72, 76, 79, 84}) Note(b, 0.5, Midi(n), 1.3, 0.35, 0.02, 0.5, true);
        ok &= Save(dir, "level_complete.wav", b, 0.75);
    }
    { // drag start: a soft rising blip
        Buffer b = Make(0.11);
        Sweep(b, 380.0, 720.0, 1.0, 0.005, 0.05);
        ok &= Save(dir, "drag_start.wav", b, 0.55);
    }
    { // button: a round short tone
        Buffer b = Make(0.12);
        Note(b, 0.0, 660.0, 0.12, 1.0, 0.002, 0.03);
        ok &= Save(dir, "button.wav", b, 0.6);
    }
    { // error: a low, wobbling buzz
        Buffer b = Make(0.38);
        double phase = 0.0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            phase += kTwoPi * (140.0 + 8.0 * std::sin(kTwoPi * 12.0 * t)) / kRate;
            double sq = std::tanh(3.0 * std::sin(phase));
            b[i] = sq * Env(t, 0.01, 0.2) * std::min(1.0, (0.38 - t) / 0.03);
        }
        ok &= Save(dir, "error_buzz.wav", b, 0.45);
    }
    { // music: 16 s loop, C - Am - F - G twice, soft pad and a pentatonic pluck melody.
        // Notes are written modulo the length, so the tails at the end run into the start.
        Buffer b = Make(16.0);
        const int chords[4][3] = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}};
        for (int bar = 0; bar < 8; ++bar) {
            const int* c = chords[bar % 4];
            for (int k = 0; k < 3; ++k) Note(b, bar * 2.0, Midi(c[k]), 2.6, 0.22, 0.4, 1.6, false, true);
            Note(b, bar * 2.0, Midi(c[0] - 12), 2.2, 0.25, 0.05, 0.9, false, true);
        }
        const int melody[] = {76, 79, 81, 79, 76, 74, 72, 74, 76, 72, 69, 72, 74, 77, 76, 74,
                              76, 79, 84, 81, 79, 76, 74, 76, 72, 74, 76, 79, 74, 72, 71, 72};
        for (int i = 0; i < 32; ++i) Note(b, i * 0.5, Midi(melody[i]), 0.9, 0.16, 0.006, 0.22, true, true);
        ok &= Save(dir, "music_loop.wav", b, 0.5);
    }
    return ok ? 0 : 1;
}
