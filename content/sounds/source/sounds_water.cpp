// Water and everything wet: splashes, drips, the flush, slurps and squelches.
#include "catalog.h"

namespace gen {

namespace {

// Droplets falling back after a splash: count drops spread over span seconds from start, rarer later.
void Droplets(Buffer& b, double start, double span, int count, double gain, double lo = 700, double hi = 2400) {
    for (int k = 0; k < count; ++k) {
        double u = Rand(0.0, 1.0);
        // Squaring u crowds the drops toward the start: u = 0.5 lands a quarter of the way through
        // the span. The same u lowers the gain, so the latest drops come in at 40% of their level.
        double t = start + span * u * u;
        double f = Rand(lo, hi);
        // The end frequency is 1.4 to 2 times the start, giving the upward blip of a drop.
        Drop(b, t, f, f * Rand(1.4, 2.0), gain * Rand(0.3, 1.0) * (1.0 - 0.6 * u), Rand(0.04, 0.09));
    }
}

// The body of a splash: a thump and a burst of noise whose brightness falls.
void Plunge(Buffer& b, double start, double size, double gain) {
    // The thump's length and its decay both stretch with size, because x is mapped to the same
    // 0.08 s of Env whatever the duration.
    Chirp(
        b, start, 0.08 * size, [](double x) { return Glide(110, 45, x); },
        [=](double x) { return gain * 0.9 * Env(x * 0.08, 0.003, 0.03); });
    const double len = 0.35 * size;
    NoiseBurst(
        b, start, len, LowPass(6000), [](double x, Biquad& f) { f.SetLowPass(Glide(7000, 900, x), 0.9); },
        [=](double x) { return gain * Env(x * len, 0.004, len * 0.3); });
}

Buffer Splash() {
    Reseed(23);
    Buffer b = Make(0.8);
    Plunge(b, 0.0, 1.0, 1.0);
    Droplets(b, 0.03, 0.6, 26, 0.35);
    return b;
}

Buffer SplashLong() {
    Reseed(46);
    Buffer b = Make(1.8);
    Plunge(b, 0.0, 1.4, 1.0);
    Plunge(b, 0.35, 1.0, 0.6);
    // A quiet bed under both plunges. The sine gives it just under three slow swells as it fades.
    NoiseBurst( // the water settling
        b, 0.2, 1.5, BandPass(1200, 0.8), Same,
        [](double x) { return 0.18 * (1 - x) * (0.6 + 0.4 * std::sin(18 * x)); });
    Droplets(b, 0.05, 1.6, 60, 0.35);
    return b;
}

Buffer SplashLoop() { // paddling water; the last half second is mixed into the start, so it loops
    Reseed(63);
    const double len = 2.0;
    Buffer b = Make(len + 0.5);
    // Plunges come every 0.4 s, shifted by up to 50 ms so the rhythm isn't mechanical. The last
    // starts by 1.75 s and its noise lasts 0.21 s, so it ends before the 2 s loop point.
    for (int k = 0; k < 5; ++k) Plunge(b, 0.1 + k * 0.4 + Rand(-0.05, 0.05), 0.6, Rand(0.35, 0.55));
    NoiseBurst(b, 0.0, len + 0.5, BandPass(1500, 0.7), Same, [](double) { return 0.1; });
    Droplets(b, 0.0, len, 70, 0.3);
    Buffer out(At(len), 0.0);
    // The modulo folds the tail onto the beginning: a sample at 2.1 s is added at 0.1 s. Drops
    // that are still sounding at the loop point therefore carry on after the wrap.
    for (size_t i = 0; i < b.size(); ++i) out[i % out.size()] += b[i];
    return out;
}

Buffer WaterExplosion() {
    Reseed(66);
    Buffer b = Make(2.0);
    Chirp(
        b, 0.0, 0.4, [](double x) { return Glide(80, 32, x); },
        [](double x) { return 1.0 * Env(x * 0.4, 0.004, 0.15); });
    NoiseBurst(
        b, 0.0, 1.2, LowPass(8000), [](double x, Biquad& f) { f.SetLowPass(Glide(9000, 600, x), 0.8); },
        [](double x) { return 1.1 * Env(x * 1.2, 0.006, 0.35); });
    // The plunge comes a quarter second late, so the low boom and the wide burst are heard first.
    // The drops start after it and finish just inside the 2 s buffer.
    Plunge(b, 0.25, 1.5, 0.5);
    Droplets(b, 0.3, 1.6, 90, 0.4, 600, 2800); // the rain of water coming down
    return b;
}

Buffer Drip(double f, uint32_t seed) {
    Reseed(seed);
    Buffer b = Make(0.35);
    Drop(b, 0.0, f, f * 2.1, 1.0, 0.12);
    // The echo starts 10 ms after the first drop ends, higher and at 12% of its gain. For f = 900
    // the main drop rises from 900 to 1890 Hz and the echo from 1710 to 2340 Hz.
    Drop(b, 0.13, f * 1.9, f * 2.6, 0.12, 0.06); // a faint echo in the basin
    return b;
}

Buffer Flush() {
    Reseed(22);
    Buffer b = Make(3.2);
    Strike(b, 0.0, 900, 0.5, {{1, 1, 0.02}, {2.3, 0.6, 0.015}}); // the handle
    NoiseBurst(                                                  // water rushing down, the swirl getting lower
        b, 0.12, 2.3, BandPass(2000, 0.8),
        [](double x, Biquad& f) {
            // The 2.3 is the burst's length and turns x into seconds, so the swirl wobbles at 3.5
            // Hz by 15% around the falling centre.
            f.SetBandPass(Glide(2600, 450, x) * (1 + 0.15 * std::sin(kTwoPi * 3.5 * x * 2.3)), 0.9);
        },
        [](double x) { return 1.1 * Shape(x, 0.06, 0.5, 0.44); });
    for (int k = 0; k < 22; ++k) { // gurgles
        double t = Rand(0.9, 2.4), f = Rand(250, 700);
        Chirp(
            b, t, 0.07, [=](double x) { return Glide(f, f * 1.8, x); }, [](double x) { return 0.25 * Bump(x); });
    }
    // The refill begins at 2.3 s, before the rush ends at 2.42 s, so no silence falls between
    // them.
    NoiseBurst(b, 2.3, 0.85, BandPass(3500, 2.0), Same, [](double x) { return 0.12 * (1 - x); }); // the refill
    return b;
}

Buffer Slurp() { // a leech sucking: a gulping rising slurp
    Reseed(25);
    Buffer b = Make(0.8);
    NoiseBurst(
        b, 0.0, 0.7, BandPass(400, 6.0),
        [](double x, Biquad& f) { f.SetBandPass(Glide(350, 1900, x) * (1 + 0.2 * std::sin(kTwoPi * 9 * x)), 6.0); },
        [](double x) { return 1.2 * Shape(x, 0.1, 0.6, 0.3) * (0.6 + 0.4 * std::sin(kTwoPi * 7 * x)); });
    for (int k = 0; k < 5; ++k) Drop(b, 0.08 + k * 0.12, Rand(300, 500), 900, 0.35, 0.06);
    return b;
}

Buffer Squish() {
    Reseed(60);
    Buffer b = Make(0.5);
    NoiseBurst(
        b, 0.0, 0.38, BandPass(1400, 4.0), [](double x, Biquad& f) { f.SetBandPass(Glide(1400, 280, x), 4.0); },
        [](double x) { return 1.3 * Shape(x, 0.05, 0.35, 0.6); });
    // Random times and pitches scatter small wet pops over the falling noise; unlike the evenly
    // spaced ones in Slurp, they form no rhythm.
    for (int k = 0; k < 8; ++k) Drop(b, Rand(0.02, 0.3), Rand(180, 450), 700, 0.3, 0.05);
    return b;
}

Buffer Plop(double f) { // a blob dropping into water
    // Takes no seed, so it continues the random sequence of whoever calls it.
    Buffer b = Make(0.3);
    Chirp(
        b, 0.0, 0.18, [=](double x) { return Glide(f, f * 0.45, std::sqrt(x)); },
        [](double x) { return Env(x * 0.18, 0.004, 0.06); });
    Drop(b, 0.05, f * 1.6, f * 3.0, 0.35, 0.07);
    return b;
}

Buffer ShitOut() { // a comic "pfrrt" and a plop
    Reseed(24);
    Buffer b = Make(0.9);
    Biquad body = LowPass(700, 2.0);
    double phase = 0.0;
    const double len = 0.42;
    for (size_t i = 0; i < At(len); ++i) {
        double t = double(i) / kRate, x = t / len;
        // The noise changes the step of the phase, not the phase itself, so the pulses come at
        // ragged intervals without jumps in the wave.
        double f = Glide(95, 70, x) * (1 + 0.1 * Noise());
        phase += f / kRate;
        // High for 35% of the period at 1.0 and low for 65% at -0.5, the pulse averages close to
        // zero. The sine flutters its strength 23 times a second.
        double buzz = (std::fmod(phase, 1.0) < 0.35 ? 1.0 : -0.5) * (0.6 + 0.4 * std::sin(kTwoPi * 23 * t));
        b[i] += body.Run(buzz + 0.3 * Noise()) * Shape(x, 0.08, 0.7, 0.22);
    }
    // The plop enters at 0.5 s, after the buzz has stopped at 0.42 s, and its 0.3 s fits before
    // the end of the buffer.
    Mix(b, Plop(420), 0.5, 0.9);
    return b;
}

Buffer EggExit() { // an egg sliding out and landing softly
    Reseed(20);
    Buffer b = Make(0.6);
    NoiseBurst(
        b, 0.0, 0.3, BandPass(900, 3.0), [](double x, Biquad& f) { f.SetBandPass(Glide(1200, 500, x), 3.0); },
        [](double x) { return 0.5 * Bump(x); });
    // The landing starts 20 ms before the slide ends, and the light tap follows 10 ms later, so
    // the three join into one movement.
    Chirp(
        b, 0.28, 0.16, [](double x) { return Glide(520, 180, x); },
        [](double x) { return Env(x * 0.16, 0.003, 0.05); });
    Strike(b, 0.29, 1500, 0.25, {{1, 1, 0.02}, {1.7, 0.6, 0.015}});
    return b;
}

} // namespace

void AddWaterSounds(Catalog& c) {
    c.Synth("water_splash", -15, Splash);
    c.Synth("water_splash_long", -16, SplashLong);
    // Registered through Loop because SplashLoop has already folded its tail into the start; the
    // other sounds here simply end.
    c.Loop("water_splash_loop", -20, SplashLoop);
    c.Synth("water_explosion", -13, WaterExplosion);
    c.Synth("water_drip_1", -19, [] { return Drip(900, 67); });
    c.Synth("water_drip_2", -19, [] { return Drip(1150, 167); });
    c.Synth("water_drip_3", -19, [] { return Drip(760, 267); });
    c.Synth("flush", -16, Flush);
    c.Synth("leach", -17, Slurp);
    c.Synth("squish", -16, Squish);
    c.Synth("shit_out", -16, ShitOut);
    c.Synth("egg_exit", -17, EggExit);
}

} // namespace gen
