// A small source-filter voice: a glottal pulse train (with breath, jitter and growl) through
// three formant resonators that glide between vowels. Animal calls, laughs and cries are made
// from it by their pitch and vowel paths.
#pragma once

#include <functional>
#include <vector>

#include "dsp.h"

namespace gen {

struct Vowel {
    double f1, f2, f3;
};

// Formants of an adult voice; animals scale them (smaller heads, higher formants).
inline Vowel VowelA() { return {800, 1200, 2500}; }
inline Vowel VowelE() { return {500, 1800, 2500}; }
inline Vowel VowelI() { return {300, 2300, 3000}; }
inline Vowel VowelO() { return {500, 850, 2400}; }
inline Vowel VowelU() { return {320, 700, 2300}; }
inline Vowel VowelM() { return {250, 1000, 2200}; } // closed mouth, nasal
inline Vowel Scale(Vowel v, double s) { return {v.f1 * s, v.f2 * s, v.f3 * s}; }
inline Vowel Between(Vowel a, Vowel b, double t) {
    return {Lerp(a.f1, b.f1, t), Lerp(a.f2, b.f2, t), Lerp(a.f3, b.f3, t)};
}

struct VoiceSpec {
    double length = 1.0;
    std::function<double(double)> pitch; ///< Hz at x = 0..1
    std::function<Vowel(double)> vowel;  ///< formants at x
    std::function<double(double)> amp;   ///< loudness at x
    double breath = 0.08;                ///< aspiration noise mixed into the source
    double growl = 0.0;                  ///< rough sub-harmonic modulation (roar, bark)
    double jitter = 0.01;                ///< random pitch wobble per period
    double q = 9.0;                      ///< resonance of the formants
    std::function<double(double)> noisy; ///< extra noise share at x (a "h" or a hiss), may be empty
};

/// Renders the voice into b at start.
inline void Voice(Buffer& b, double start, const VoiceSpec& v) {
    Biquad f1, f2, f3;
    const size_t first = At(start), n = At(v.length);
    double phase = 0.0, wobble = 0.0, growlPhase = 0.0, lastFlow = 0.0;
    Biquad breathTone = HighPass(600.0);
    for (size_t i = 0; i < n && first + i < b.size(); ++i) {
        const double x = double(i) / double(n);
        if (i % 32 == 0) {
            Vowel w = v.vowel(x);
            f1.SetBandPass(w.f1, v.q * 0.6);
            f2.SetBandPass(w.f2, v.q);
            f3.SetBandPass(w.f3, v.q * 1.2);
        }
        double f = v.pitch(x) * (1.0 + wobble);
        phase += f / kRate;
        if (phase >= 1.0) {
            phase -= 1.0;
            wobble = v.jitter * Noise();
        }
        // The flow of a glottal pulse (slow opening, quicker closing, then shut); its change is
        // what sounds, with the sharp closure giving the voice its harmonics.
        double flow = phase < 0.4 ? 0.5 * (1.0 - std::cos(kPi * phase / 0.4))
                                  : (phase < 0.56 ? std::cos(kPi * (phase - 0.4) / 0.32) : 0.0);
        double src = (flow - lastFlow) * kRate / std::max(f, 40.0) * 0.12;
        lastFlow = flow;
        if (v.growl > 0.0) {
            growlPhase += f * 0.5 / kRate;
            src *= 1.0 - v.growl * (0.5 + 0.5 * std::sin(kTwoPi * growlPhase)) * (0.7 + 0.3 * Noise());
        }
        double noise = breathTone.Run(Noise());
        double extra = v.noisy ? v.noisy(x) : 0.0;
        double exc = src * (1.0 - extra) + noise * (v.breath + extra * 1.5);
        double y = f1.Run(exc) + 0.7 * f2.Run(exc) + 0.35 * f3.Run(exc);
        b[first + i] += y * v.amp(x);
    }
}

} // namespace gen
