// Building blocks of the sound generator: buffers, seeded noise, filters, envelopes and tones.
// Everything is deterministic, so a run reproduces the committed clips.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

inline Buffer Make(double seconds) { return Buffer(size_t(seconds * kRate), 0.0); }
inline double Len(const Buffer& b) { return double(b.size()) / kRate; }
inline size_t At(double t) { return size_t(std::max(0.0, t) * kRate); }

// --- noise ---------------------------------------------------------------------------------------
inline uint32_t& Seed() {
    static uint32_t seed = 1;
    return seed;
}
inline void Reseed(uint32_t s) { Seed() = s * 2654435761u + 12345u; }
/// White noise in -1..1.
inline double Noise() {
    Seed() = Seed() * 1664525u + 1013904223u;
    return double(Seed() >> 8) / double(1 << 24) * 2.0 - 1.0;
}
/// Uniform in lo..hi.
inline double Rand(double lo, double hi) { return lo + (hi - lo) * (Noise() * 0.5 + 0.5); }

// --- filters -------------------------------------------------------------------------------------
/// A biquad (audio EQ cookbook forms); Set* may be called every sample for sweeps.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void Coeffs(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
        b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = na1 / a0, a2 = na2 / a0;
    }
    void SetBandPass(double f, double q) {
        f = std::clamp(f, 20.0, kRate * 0.45);
        double w = kTwoPi * f / kRate, al = std::sin(w) / (2 * q), c = std::cos(w);
        Coeffs(al, 0, -al, 1 + al, -2 * c, 1 - al);
    }
    void SetLowPass(double f, double q = 0.707) {
        f = std::clamp(f, 20.0, kRate * 0.45);
        double w = kTwoPi * f / kRate, al = std::sin(w) / (2 * q), c = std::cos(w);
        Coeffs((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
    }
    void SetHighPass(double f, double q = 0.707) {
        f = std::clamp(f, 20.0, kRate * 0.45);
        double w = kTwoPi * f / kRate, al = std::sin(w) / (2 * q), c = std::cos(w);
        Coeffs((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    }
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

inline Biquad BandPass(double f, double q) {
    Biquad b;
    b.SetBandPass(f, q);
    return b;
}
inline Biquad LowPass(double f, double q = 0.707) {
    Biquad b;
    b.SetLowPass(f, q);
    return b;
}
inline Biquad HighPass(double f, double q = 0.707) {
    Biquad b;
    b.SetHighPass(f, q);
    return b;
}

// --- envelopes -----------------------------------------------------------------------------------
/// Linear attack, then exponential decay with time constant decay.
inline double Env(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
/// Attack, hold at 1, release to 0 (linear ramps); 0 outside 0..attack+hold+release.
inline double Shape(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    double r = t - attack - hold;
    return r < release ? 1.0 - r / release : 0.0;
}
/// Smooth 0..1..0 bump over 0..1.
inline double Bump(double x) { return x <= 0.0 || x >= 1.0 ? 0.0 : std::sin(kPi * x); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
/// Exponential glide from a to b as t goes 0..1.
inline double Glide(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }

// --- tones ---------------------------------------------------------------------------------------
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// A struck tone of inharmonic partials (ratio, gain, decay) at start, mixed into b.
struct Partial {
    double ratio, gain, decay;
};
inline void Strike(Buffer& b, double start, double freq, double gain, const std::vector<Partial>& partials,
                   double attack = 0.001) {
    const size_t first = At(start);
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        if (f >= kRate * 0.45) continue;
        const size_t n = size_t(std::min(Len(b) - start, p.decay * 7.0) * kRate);
        for (size_t i = 0; i < n && first + i < b.size(); ++i) {
            double t = double(i) / kRate;
            b[first + i] += gain * p.gain * std::sin(kTwoPi * f * t) * Env(t, attack, p.decay);
        }
    }
}

/// A sine whose frequency follows freq(x) for x = 0..1 over the length, with amplitude amp(x).
template <typename F, typename A>
void Chirp(Buffer& b, double start, double length, F freq, A amp) {
    double phase = 0.0;
    const size_t first = At(start), n = At(length);
    for (size_t i = 0; i < n && first + i < b.size(); ++i) {
        double x = double(i) / double(n);
        phase += kTwoPi * freq(x) / kRate;
        b[first + i] += std::sin(phase) * amp(x);
    }
}

/// Filtered noise: each sample of white noise goes through filter(x, biquad) (which may retune the
/// filter) and is scaled by amp(x), x = 0..1 over the length.
template <typename F, typename A>
void NoiseBurst(Buffer& b, double start, double length, Biquad filter, F retune, A amp) {
    const size_t first = At(start), n = At(length);
    for (size_t i = 0; i < n && first + i < b.size(); ++i) {
        double x = double(i) / double(n);
        retune(x, filter);
        b[first + i] += filter.Run(Noise()) * amp(x);
    }
}
inline void Same(double, Biquad&) {}

/// A water drop: a sine that rises quickly in pitch and dies away.
inline void Drop(Buffer& b, double start, double f0, double f1, double gain, double length = 0.09) {
    Chirp(
        b, start, length, [=](double x) { return Glide(f0, f1, std::min(1.0, x * 2.5)); },
        [=](double x) { return gain * Env(x * length, 0.002, length * 0.35); });
}

/// A soft tanh saturation.
inline double Saturate(double x, double drive) { return std::tanh(x * drive) / std::tanh(drive); }

/// Mixes src into dst at start with gain.
inline void Mix(Buffer& dst, const Buffer& src, double start, double gain = 1.0) {
    const size_t first = At(start);
    for (size_t i = 0; i < src.size() && first + i < dst.size(); ++i) dst[first + i] += src[i] * gain;
}

/// A small room: a few feedback comb echoes, for voices and laughs.
inline void Room(Buffer& b, double wet, double size = 1.0) {
    const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    Buffer out = b;
    for (double d : delays) {
        const size_t n = size_t(d * size * kRate);
        Buffer line(b.size(), 0.0);
        for (size_t i = n; i < b.size(); ++i) line[i] = b[i - n] + 0.55 * line[i - n];
        for (size_t i = 0; i < b.size(); ++i) out[i] += line[i] * wet * 0.25;
    }
    b = out;
}

/// A short fade at both ends so nothing clicks.
inline void Edges(Buffer& b, double in = 0.002, double out = 0.01) {
    const size_t ni = At(in), no = At(out);
    for (size_t i = 0; i < ni && i < b.size(); ++i) b[i] *= double(i) / double(ni);
    for (size_t i = 0; i < no && i < b.size(); ++i) b[b.size() - 1 - i] *= double(i) / double(no);
}

} // namespace gen
