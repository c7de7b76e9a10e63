// Objects and small events: pops, hits, wood, glass, metal, air, plants and the interface.
#include "catalog.h"

namespace gen {

namespace {

// The pitch glides from f to 2.6 f (380 to 988 Hz), and the power 0.6 moves more of the rise to
// the start. The noise state is shared by the whole program, so reseeding first keeps the click
// the same whatever clips were made before.
Buffer Pop(double f, uint32_t seed) { // a bubble popping: a quick upward "blip" and a click
    Reseed(seed);
    Buffer b = Make(0.16);
    Chirp(
        b, 0.0, 0.09, [=](double x) { return Glide(f, f * 2.6, std::pow(x, 0.6)); },
        [](double x) { return Env(x * 0.09, 0.001, 0.025); });
    NoiseBurst(b, 0.0, 0.012, HighPass(3000), Same, [](double x) { return 0.5 * (1 - x); });
    return b;
}

Buffer EggPop() { // the shell cracks in little clicks, then gives way
    Reseed(21);
    Buffer b = Make(0.5);
    for (int k = 0; k < 7; ++k) {
        double t = 0.02 + k * 0.035 + Rand(0, 0.015);
        // Steps of 35 ms with up to 15 ms of jitter keep the clicks in order and start the last by
        // 0.245 s, before the pop at 0.28.
        Strike(b, t, Rand(2200, 3600), 0.5, {{1, 1, 0.006}, {1.5, 0.7, 0.004}, {2.3, 0.4, 0.003}});
    }
    // Pop reseeds the shared noise, so the burst after it continues from Pop's seed and not from
    // 21.
    Mix(b, Pop(420, 121), 0.28, 1.0);
    NoiseBurst(b, 0.28, 0.1, BandPass(2500, 1.0), Same, [](double x) { return 0.4 * (1 - x); });
    return b;
}

Buffer FlyAttach() { // landing on something sticky: a tiny thup and a tacky pull
    Reseed(27);
    Buffer b = Make(0.35);
    Chirp(
        b, 0.0, 0.06, [](double x) { return Glide(420, 160, x); }, [](double x) { return Env(x * 0.06, 0.002, 0.02); });
    // The retuning runs before each sample is filtered, so the sweep starts at 2200 Hz and the
    // 1800 given here has no effect. Thirty cycles over 0.22 s make a flutter of about 136 Hz, the
    // tacky part.
    NoiseBurst(
        b, 0.03, 0.22, BandPass(1800, 5.0), [](double x, Biquad& f) { f.SetBandPass(Glide(2200, 900, x), 5.0); },
        [](double x) { return 0.45 * Bump(x) * (0.5 + 0.5 * std::sin(kTwoPi * 30 * x)); });
    return b;
}

Buffer TongueOut() { // an elastic "thwip" shooting out
    Reseed(28);
    Buffer b = Make(0.35);
    // The wobble is 40 cycles in 0.22 s, about 182 Hz, and 4 % deep. Shape is given fractions of
    // the length here, not seconds; they add up to 1 so that the tone reaches zero just as the
    // chirp ends. A larger sum would cut it off with a click.
    Chirp(
        b, 0.0, 0.22, [](double x) { return Glide(260, 1500, x) * (1 + 0.04 * std::sin(kTwoPi * 40 * x)); },
        [](double x) { return Shape(x, 0.05, 0.5, 0.45); });
    NoiseBurst(b, 0.0, 0.2, BandPass(3000, 2.0), Same, [](double x) { return 0.25 * Bump(x); });
    return b;
}

Buffer TongueSnap() { // snapping back with a wet smack
    Reseed(29);
    Buffer b = Make(0.35);
    Chirp(
        b, 0.0, 0.13, [](double x) { return Glide(1400, 180, x); }, [](double x) { return Shape(x, 0.05, 0.6, 0.35); });
    Strike(b, 0.12, 600, 0.8, {{1, 1, 0.02}, {1.6, 0.5, 0.015}});
    NoiseBurst(b, 0.12, 0.08, BandPass(1500, 1.5), Same, [](double x) { return 0.7 * (1 - x); });
    return b;
}

// Soil: many small crumbles of lowpassed noise.
void Crumbles(Buffer& b, double start, double span, int count, double gain) {
    // Grains are added to what is there, so they may overlap, and one may run up to 0.04 s past
    // the span. The amplitude draws a new random number for each sample, which roughens the grain,
    // so changing the count or a length alters all noise drawn afterwards.
    for (int k = 0; k < count; ++k) {
        double t = start + Rand(0, span), len = Rand(0.01, 0.04);
        double f = Rand(300, 1400);
        NoiseBurst(b, t, len, BandPass(f, 1.5), Same, [=](double x) { return gain * Rand(0.4, 1.0) * (1 - x); });
    }
}

Buffer SoilMovement() {
    Reseed(35);
    Buffer b = Make(1.3);
    for (int k = 0; k < 3; ++k) { // three scrapes of a spade
        NoiseBurst(b, 0.05 + k * 0.4, 0.3, LowPass(1200), Same,
                   [](double x) { return 0.5 * Bump(x) * (0.7 + 0.3 * Noise()); });
        Crumbles(b, 0.1 + k * 0.4, 0.3, 25, 0.6);
    }
    return b;
}

Buffer CarrotStart() { // a tug: the root strains and the earth shifts
    Reseed(31);
    Buffer b = Make(1.0);
    Biquad creak = BandPass(700, 8.0);
    double phase = 0.0;
    // The phase counts cycles, not radians, and is summed so that it stays continuous while the
    // rate glides from 45 to 110 ticks a second, with up to 20 % of noise. The pulse is on for the
    // first 5 % of a cycle, about 24 samples at 45 Hz, and sets the 700 Hz filter ringing. The
    // write is unchecked, so 0.8 must stay within the buffer.
    for (size_t i = 0; i < At(0.8); ++i) { // stick-slip creak
        double x = double(i) / At(0.8);
        phase += Glide(45, 110, x) * (1 + 0.2 * Noise()) / kRate;
        double tick = std::fmod(phase, 1.0) < 0.05 ? 1.0 : 0.0;
        b[i] += creak.Run(tick) * 2.5 * Bump(x);
    }
    Crumbles(b, 0.1, 0.8, 40, 0.4);
    return b;
}

Buffer CarrotEnd() { // the carrot comes free: a sucking "schloop", a pop, earth falling off
    Reseed(36);
    Buffer b = Make(0.9);
    NoiseBurst(
        b, 0.0, 0.22, BandPass(500, 5.0), [](double x, Biquad& f) { f.SetBandPass(Glide(350, 2200, x), 5.0); },
        [](double x) { return 0.8 * Shape(x, 0.2, 0.6, 0.2); });
    Mix(b, Pop(500, 136), 0.2, 1.0);
    Crumbles(b, 0.28, 0.5, 35, 0.5);
    return b;
}

Buffer Punch(double f, uint32_t seed) {
    Reseed(seed);
    Buffer b = Make(0.35);
    // The square root makes the pitch fall fastest at the start: from 150 Hz it is already at 82,
    // halfway to 45 on the glide, after a quarter of the time (55 ms).
    Chirp(
        b, 0.0, 0.22, [=](double x) { return Glide(f, 45, std::sqrt(x)); },
        [](double x) { return Env(x * 0.22, 0.002, 0.06); });
    NoiseBurst(b, 0.0, 0.06, LowPass(2500), Same, [](double x) { return 0.9 * (1 - x); });
    NoiseBurst(b, 0.005, 0.12, BandPass(400, 1.2), Same, [](double x) { return 0.6 * Env(x * 0.12, 0.002, 0.03); });
    return b;
}

Buffer Hiss() { // a snake rears up
    Reseed(49);
    Buffer b = Make(1.3);
    // The cutoff climbs from 3000 to 5000 Hz, which thins the hiss. Five cycles over 1.25 s give a
    // 4 Hz tremble between 0.7 and 1.
    NoiseBurst(
        b, 0.0, 1.25, HighPass(4000), [](double x, Biquad& f) { f.SetHighPass(Lerp(3000, 5000, x)); },
        [](double x) { return Shape(x, 0.2, 0.5, 0.3) * (0.85 + 0.15 * std::sin(kTwoPi * 5 * x)); });
    return b;
}

Buffer Rattle() { // the rattle of a snake's tail
    Reseed(47);
    Buffer b = Make(1.1);
    // Starts 38 bursts a second, 26 ms apart; at 12 ms each they leave gaps, which keeps the
    // clicks separate. x is the place in the whole rattle and sets a burst's level, while y runs
    // within the burst.
    for (double t = 0.0; t < 1.0; t += 1.0 / 38.0) {
        double x = t / 1.0;
        NoiseBurst(b, t, 0.012, BandPass(5000, 1.2), Same, [=](double y) { return Shape(x, 0.1, 0.6, 0.3) * (1 - y); });
    }
    return b;
}

Buffer TvOff() { // a CRT switching off: a click, the picture collapsing, the static dying away
    Reseed(50);
    Buffer b = Make(0.9);
    Strike(b, 0.0, 1800, 0.6, {{1, 1, 0.008}, {2.2, 0.5, 0.006}});
    Chirp(
        b, 0.01, 0.45, [](double x) { return Glide(1900, 60, x); },
        [](double x) { return 0.6 * Shape(x, 0.02, 0.5, 0.48); });
    NoiseBurst(b, 0.0, 0.75, BandPass(3500, 0.7), Same, [](double x) { return 0.35 * std::pow(1 - x, 2.0); });
    return b;
}

// A knock on wood: a few low resonances that die fast.
void Knock(Buffer& b, double t, double f, double gain) {
    Strike(b, t, f, gain, {{1, 1, 0.05}, {2.1, 0.6, 0.03}, {3.4, 0.35, 0.02}, {5.2, 0.2, 0.012}});
    NoiseBurst(b, t, 0.02, BandPass(f * 4, 1.0), Same, [=](double x) { return gain * 0.8 * (1 - x); });
}

Buffer WoodCut() { // two chops of an axe
    Reseed(58);
    Buffer b = Make(1.0);
    for (int k = 0; k < 2; ++k) {
        double t = 0.02 + 0.45 * k;
        Knock(b, t, 320, 1.0);
        NoiseBurst(b, t + 0.005, 0.15, BandPass(2200, 1.0), Same,
                   [](double x) { return 0.5 * Env(x * 0.15, 0.002, 0.04); });
        for (int s = 0; s < 5; ++s) // splinters
            Strike(b, t + 0.03 + Rand(0, 0.08), Rand(2500, 4000), 0.15, {{1, 1, 0.005}});
    }
    return b;
}

Buffer WoodEnd() { // wood creaks, gives way and lands with a heavy thud
    Reseed(52);
    Buffer b = Make(1.5);
    Biquad creak = BandPass(500, 10.0);
    double phase = 0.0;
    // The same pulse-driven creak as in CarrotStart, but slower (25 to 60 a second) and without
    // noise in the rate, so it is even. It stops at 0.6 s, and the short silence before 0.7 sets
    // off the thud.
    for (size_t i = 0; i < At(0.6); ++i) {
        double x = double(i) / At(0.6);
        phase += Glide(25, 60, x) / kRate;
        double tick = std::fmod(phase, 1.0) < 0.04 ? 1.0 : 0.0;
        b[i] += creak.Run(tick) * 3.0 * Bump(x);
    }
    Knock(b, 0.7, 110, 1.2);
    Chirp(
        b, 0.7, 0.3, [](double x) { return Glide(70, 40, x); },
        [](double x) { return 0.9 * Env(x * 0.3, 0.003, 0.1); });
    Knock(b, 0.92, 160, 0.4); // a small bounce
    return b;
}

Buffer Bush() { // leaves rustling
    Reseed(59);
    Buffer b = Make(0.9);
    for (int k = 0; k < 60; ++k) {
        double t = Rand(0.0, 0.8), len = Rand(0.015, 0.05);
        // The rustle as a whole swells and fades with the start time of each leaf. Dividing by
        // 0.85 keeps the latest leaves, near 0.8 s, just above silence.
        double env = Bump(t / 0.85);
        NoiseBurst(b, t, len, BandPass(Rand(2500, 6000), 1.0), Same,
                   [=](double x) { return env * Rand(0.3, 0.8) * Bump(x); });
    }
    return b;
}

Buffer BottleOpen() { // the cap turns in clicks, then the gas hisses out
    Reseed(61);
    Buffer b = Make(1.0);
    for (int k = 0; k < 4; ++k) Strike(b, 0.02 + k * 0.07, 2800 + 200 * k, 0.35, {{1, 1, 0.006}, {1.8, 0.5, 0.004}});
    NoiseBurst(
        b, 0.32, 0.6, HighPass(2500), [](double x, Biquad& f) { f.SetHighPass(Lerp(2500, 4500, x)); },
        [](double x) { return Env(x * 0.6, 0.01, 0.18); });
    return b;
}

Buffer CorkPop() { // a hollow "thoonk" and a puff of air
    Reseed(62);
    Buffer b = Make(0.45);
    Chirp(
        b, 0.0, 0.12, [](double x) { return Glide(620, 300, x); }, [](double x) { return Env(x * 0.12, 0.001, 0.04); });
    NoiseBurst(b, 0.0, 0.005, HighPass(2000), Same, [](double) { return 1.0; });
    NoiseBurst(b, 0.01, 0.25, BandPass(1500, 0.9), Same, [](double x) { return 0.3 * Env(x * 0.25, 0.005, 0.06); });
    return b;
}

Buffer Clink(double f) { // two glasses touching
    Buffer b = Make(0.9);
    // Strike leaves out partials at or above 0.45 of the sample rate (9922 Hz). At f = 2100 the
    // fourth, 13923 Hz, is dropped; at 2500 the third, 10625 Hz, goes as well. Raising f therefore
    // also thins the sound. No noise is used, so there is no seed.
    Strike(b, 0.0, f, 0.8, {{1, 1, 0.25}, {2.32, 0.6, 0.18}, {4.25, 0.35, 0.1}, {6.63, 0.2, 0.06}});
    // At f = 2100 the second tone lies 27 Hz higher, and the two beat at that rate.
    Strike(b, 0.0, f * 1.013, 0.4, {{1, 1, 0.2}}); // a slight beat between the two glasses
    return b;
}

Buffer Boing(double f, uint32_t seed) { // a spring
    Reseed(seed);
    Buffer b = Make(0.7);
    // x * 0.65 is the time in seconds, so the pitch wobbles at 13 Hz, by 35 % at first and less as
    // the exponential dies. The last factor lets the pitch drift up by 30 %; the octave above
    // wobbles in step but does not drift.
    Chirp(
        b, 0.0, 0.65,
        [=](double x) { return f * (1 + 0.35 * std::sin(kTwoPi * 13 * x * 0.65) * std::exp(-x * 3)) * (1 + 0.3 * x); },
        [](double x) { return Env(x * 0.65, 0.004, 0.2); });
    Chirp(
        b, 0.0, 0.65,
        [=](double x) { return 2 * f * (1 + 0.35 * std::sin(kTwoPi * 13 * x * 0.65) * std::exp(-x * 3)); },
        [](double x) { return 0.25 * Env(x * 0.65, 0.004, 0.1); });
    return b;
}

Buffer HammerClink(double f, uint32_t seed) { // a hammer on metal
    Reseed(seed);
    Buffer b = Make(0.7);
    Strike(b, 0.0, f, 0.8, {{1, 1, 0.18}, {2.76, 0.7, 0.12}, {5.4, 0.5, 0.07}, {8.9, 0.3, 0.04}});
    NoiseBurst(b, 0.0, 0.015, HighPass(3000), Same, [](double x) { return 0.9 * (1 - x); });
    return b;
}

Buffer AirPump() { // three strokes of a hand pump
    Reseed(69);
    Buffer b = Make(1.4);
    for (int k = 0; k < 3; ++k) {
        // A stroke starts every 0.42 s and lasts 0.28, which leaves a pause for the piston's
        // knock. The last knock falls at 1.14 s, inside the 1.4 s buffer.
        double t = 0.02 + k * 0.42;
        NoiseBurst(
            b, t, 0.28, BandPass(1000, 2.0), [](double x, Biquad& f) { f.SetBandPass(Glide(700, 2400, x), 2.5); },
            [](double x) { return Shape(x, 0.3, 0.4, 0.3); });
        Strike(b, t + 0.28, 900, 0.25, {{1, 1, 0.02}}); // the piston at the bottom
    }
    return b;
}

Buffer Bulb() { // a switch clicks and the light comes on with a bright "ding"
    Reseed(70);
    Buffer b = Make(1.2);
    Strike(b, 0.0, 2500, 0.5, {{1, 1, 0.005}, {1.7, 0.6, 0.004}});
    Strike(b, 0.06, 1568, 0.8, {{1, 1, 0.45}, {2.0, 0.3, 0.25}, {3.0, 0.15, 0.15}, {4.2, 0.1, 0.08}}, 0.002);
    Strike(b, 0.12, 2349, 0.5, {{1, 1, 0.35}, {2.0, 0.2, 0.2}}, 0.002);
    return b;
}

Buffer ButtonClick() { // a soft wooden "tock"
    Reseed(18);
    Buffer b = Make(0.12);
    Chirp(
        b, 0.0, 0.08, [](double x) { return Glide(1250, 900, x); },
        [](double x) { return Env(x * 0.08, 0.0008, 0.018); });
    NoiseBurst(b, 0.0, 0.006, BandPass(4000, 1.0), Same, [](double x) { return 0.6 * (1 - x); });
    return b;
}

Buffer Confetti() { // a party popper: a bang, paper flutter and a sparkle going up
    Reseed(16);
    Buffer b = Make(1.6);
    NoiseBurst(b, 0.0, 0.06, LowPass(5000), Same, [](double x) { return 1.2 * (1 - x); });
    Chirp(
        b, 0.0, 0.1, [](double x) { return Glide(180, 60, x); },
        [](double x) { return 0.9 * Env(x * 0.1, 0.002, 0.03); });
    for (int k = 0; k < 70; ++k) { // paper
        double t = 0.05 + Rand(0, 0.9);
        // t is the piece's start in seconds, 0.95 at the latest, so 1 - t stays positive and later
        // pieces are quieter.
        NoiseBurst(b, t, 0.01, BandPass(Rand(3000, 7000), 2.0), Same,
                   [=](double x) { return 0.25 * Bump(x) * (1 - t); });
    }
    const int notes[] = {84, 88, 91, 96, 100};
    for (int k = 0; k < 5; ++k)
        Strike(b, 0.08 + 0.06 * k, Midi(notes[k]), 0.35, {{1, 1, 0.3}, {2.76, 0.25, 0.1}}, 0.002);
    return b;
}

// Pure silence: Normalise returns early when there is no signal, so the clip stays at zero and the
// loudness of -60 in the list has no effect.
Buffer Empty() { return Make(0.05); }

} // namespace

// Only stores the functions; make_sounds calls them later and writes each result under the name
// given here. Gains inside a clip set just the balance of its parts, since the whole is scaled to
// the dB value afterwards, or less if its peak would pass the limit. Numbered variants differ in
// pitch and, where noise is used, in seed.
void AddThingSounds(Catalog& c) {
    c.Synth("pop_1", -17, [] { return Pop(380, 32); });
    c.Synth("pop_2", -17, [] { return Pop(520, 33); });
    c.Synth("pop_3", -17, [] { return Pop(300, 34); });
    c.Synth("egg_pop", -17, EggPop);
    c.Synth("fly_attach", -18, FlyAttach);
    c.Synth("frog_tongue", -17, TongueOut);
    c.Synth("tongue_snap", -16, TongueSnap);
    c.Synth("soil_movement", -18, SoilMovement);
    c.Synth("carrot_start", -18, CarrotStart);
    c.Synth("carrot_end", -16, CarrotEnd);
    c.Synth("punch_1", -13, [] { return Punch(150, 44); });
    c.Synth("punch_2", -13, [] { return Punch(120, 144); });
    c.Synth("snake_start", -19, Hiss);
    c.Synth("snake_end", -19, Rattle);
    c.Synth("tv_end", -17, TvOff);
    c.Synth("wood_cut", -14, WoodCut);
    c.Synth("wood_end", -14, WoodEnd);
    c.Synth("bush", -19, Bush);
    c.Synth("bottle_open", -18, BottleOpen);
    c.Synth("cork_pop", -15, CorkPop);
    c.Synth("clink_1", -19, [] { return Clink(2100); });
    c.Synth("clink_2", -19, [] { return Clink(2500); });
    c.Synth("bouncy_hit_1", -16, [] { return Boing(240, 65); });
    c.Synth("bouncy_hit_2", -16, [] { return Boing(300, 165); });
    c.Synth("hammer_clink_1", -17, [] { return HammerClink(1150, 68); });
    c.Synth("hammer_clink_2", -17, [] { return HammerClink(1320, 168); });
    c.Synth("air_pump", -18, AirPump);
    c.Synth("bulb", -18, Bulb);
    c.Synth("button_click", -20, ButtonClick);
    c.Synth("on_confitte_blast", -15, Confetti);
    c.Synth("empty", -60, Empty);
}

} // namespace gen
