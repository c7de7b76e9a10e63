// Animals, people and creatures, made with the formant voice.
#include "catalog.h"
#include "voice.h"

namespace gen {

namespace {

// One syllable: pitch from p0 through p1 to p2, vowel from a to b, with an attack/release shape.
VoiceSpec Syllable(double len, double p0, double p1, double p2, Vowel a, Vowel b, double attack = 0.08,
                   double release = 0.3) {
    // The attack and release values are fractions of the syllable, not seconds, and both must be
    // above zero because x is divided by them. A bark with len 0.2, attack 0.05 and release 0.5
    // rises over 10 ms and starts to fade at 100 ms.
    VoiceSpec v;
    v.length = len;
    // The middle pitch sits at x = 0.5, where the second glide starts from p1, so the two halves
    // join without a jump. The captures are by value because the closures outlive this call's
    // parameters.
    v.pitch = [=](double x) { return x < 0.5 ? Glide(p0, p1, x * 2) : Glide(p1, p2, x * 2 - 1); };
    v.vowel = [=](double x) { return Between(a, b, x); };
    v.amp = [=](double x) { return std::min(1.0, x / attack) * std::min(1.0, (1.0 - x) / release); };
    return v;
}

Buffer Cow() {
    // Seeding comes before anything that draws noise, so breath and jitter don't depend on which
    // sounds were made earlier.
    Reseed(74);
    Buffer b = Make(1.7);
    VoiceSpec v;
    v.length = 1.6;
    // The pitch peaks at x = 0.25, which is 0.4 s into the 1.6 s call, just after the mouth has
    // opened at 0.2. The longer second part sinks below the starting pitch.
    v.pitch = [](double x) { return x < 0.25 ? Glide(105, 125, x / 0.25) : Glide(125, 92, (x - 0.25) / 0.75); };
    v.vowel = [](double x) {
        // Scaling by 0.8 lowers all three formants, as a larger head would: the first formant of
        // "o" goes from 500 to 400 Hz.
        Vowel m = Scale(VowelM(), 0.8), o = Scale(VowelO(), 0.8), u = Scale(VowelU(), 0.8);
        return x < 0.2 ? Between(m, o, x / 0.2) : Between(o, u, (x - 0.2) / 0.8);
    };
    v.amp = [](double x) { return std::min(1.0, x / 0.15) * std::min(1.0, (1.0 - x) / 0.25); };
    v.growl = 0.25;
    v.breath = 0.12;
    v.jitter = 0.02;
    Voice(b, 0.02, v);
    Room(b, 0.15);
    return b;
}

Buffer Bark(double pitch, uint32_t seed) {
    Reseed(seed);
    Buffer b = Make(0.4);
    // The pitch argument is a reference, not the starting note. For 360 the bark runs 324, 414,
    // 252 Hz.
    VoiceSpec v =
        Syllable(0.2, pitch * 0.9, pitch * 1.15, pitch * 0.7, Scale(VowelA(), 1.1), Scale(VowelU(), 1.1), 0.05, 0.5);
    v.growl = 0.45;
    v.breath = 0.25;
    v.jitter = 0.05;
    v.q = 6.0;
    // Noise takes half of the source at the onset and is gone after 15% of the syllable, 30 ms,
    // which gives the bark its breathy start before the pitched part takes over.
    v.noisy = [](double x) { return x < 0.15 ? 0.5 * (1 - x / 0.15) : 0.0; };
    Voice(b, 0.01, v);
    Room(b, 0.2, 0.8);
    return b;
}

Buffer DogEnd() { // two happy yaps and a pant
    Reseed(57);
    Buffer b = Make(1.3);
    // The yaps start at 0.02 and 0.24 s and last 0.14 s, so they stay apart and end well before
    // the panting at 0.55 s.
    for (int k = 0; k < 2; ++k) {
        VoiceSpec v = Syllable(0.14, 600, 820, 560, Scale(VowelA(), 1.25), Scale(VowelO(), 1.25), 0.1, 0.5);
        v.growl = 0.25;
        v.breath = 0.2;
        v.jitter = 0.04;
        v.q = 6.0;
        Voice(b, 0.02 + 0.22 * k, v);
    }
    for (int k = 0; k < 4; ++k) { // panting: "hah hah"
        VoiceSpec v = Syllable(0.11, 300, 320, 280, Scale(VowelA(), 1.2), Scale(VowelA(), 1.2), 0.3, 0.6);
        // With a share of 0.85, Voice keeps 15% of the pulses and raises the noise to 0.6 + 0.85 *
        // 1.5 = 1.875, so the pant is nearly all air with a trace of pitch.
        v.noisy = [](double) { return 0.85; };
        v.breath = 0.6;
        // This replaces the envelope Syllable built, so the bump alone shapes the pant.
        v.amp = [](double x) { return 0.45 * Bump(x); };
        Voice(b, 0.55 + 0.17 * k, v);
    }
    Room(b, 0.15, 0.8);
    return b;
}

Buffer Cat() { // "mi-aa-ow"
    Reseed(48);
    Buffer b = Make(1.0);
    VoiceSpec v;
    v.length = 0.9;
    v.pitch = [](double x) { return x < 0.35 ? Glide(560, 780, x / 0.35) : Glide(780, 480, (x - 0.35) / 0.65); };
    v.vowel = [](double x) {
        // The factor 1.45 suits a small head: the second formant of "i" moves from 2300 to 3335
        // Hz. All three vowels share it, so the glide changes the mouth and not the size of the
        // animal.
        Vowel i = Scale(VowelI(), 1.45), a = Scale(VowelA(), 1.45), u = Scale(VowelU(), 1.45);
        return x < 0.3 ? Between(i, a, x / 0.3) : Between(a, u, (x - 0.3) / 0.7);
    };
    v.amp = [](double x) { return std::min(1.0, x / 0.12) * std::min(1.0, (1.0 - x) / 0.3); };
    v.breath = 0.06;
    v.jitter = 0.012;
    v.q = 10.0;
    Voice(b, 0.02, v);
    Room(b, 0.1, 0.7);
    return b;
}

Buffer Neigh() { // a whinny: high, shaking, falling, then a snort
    Reseed(54);
    Buffer b = Make(1.7);
    VoiceSpec v;
    v.length = 1.25;
    v.pitch = [](double x) {
        double base = x < 0.15 ? Glide(700, 1000, x / 0.15) : Glide(1000, 420, (x - 0.15) / 0.85);
        // The 1.25 repeats v.length and turns x into seconds, so the shake runs at 11 Hz; change
        // both together. It swings the pitch by 9% either way, from 910 to 1090 around 1000 Hz.
        return base * (1.0 + 0.09 * std::sin(kTwoPi * 11.0 * x * 1.25));
    };
    v.vowel = [](double x) { return Between(Scale(VowelI(), 1.2), Scale(VowelE(), 1.1), x); };
    v.amp = [](double x) { return std::min(1.0, x / 0.08) * std::min(1.0, (1.0 - x) / 0.35); };
    v.breath = 0.15;
    v.growl = 0.15;
    v.jitter = 0.03;
    Voice(b, 0.01, v);
    // The whinny ends at 1.26 s, so the snort follows after a short gap. Multiplying x by the
    // burst's 0.3 s gives Env its time in seconds.
    NoiseBurst(b, 1.32, 0.3, LowPass(900), Same, [](double x) { return 0.5 * Env(x * 0.3, 0.01, 0.08); });
    Room(b, 0.15);
    return b;
}

Buffer MouseSqueak() {
    Reseed(72);
    Buffer b = Make(0.75);
    const double starts[] = {0.0, 0.2, 0.42};
    for (int k = 0; k < 3; ++k) {
        // The three squeaks climb: 3000, 3350 and 3700 Hz.
        double f = 3000.0 + 350.0 * k;
        Chirp(
            b, starts[k] + 0.01, 0.11,
            [=](double x) { return f * (1.0 + 0.25 * Bump(x)) * (1.0 + 0.03 * std::sin(60 * x)); },
            [](double x) { return 0.6 * Bump(x); });
    }
    return b;
}

Buffer Yeehaw() {
    Reseed(45);
    Buffer b = Make(1.1);
    VoiceSpec yee = Syllable(0.35, 240, 330, 400, VowelI(), VowelI(), 0.15, 0.2);
    yee.breath = 0.08;
    Voice(b, 0.02, yee);
    // "Haw" starts at 420 Hz, close to the 400 Hz where "yee" ends, and begins 10 ms after it, so
    // the two are heard as one shout with a turn in the middle.
    VoiceSpec haw = Syllable(0.6, 420, 380, 230, VowelA(), VowelO(), 0.12, 0.35);
    haw.noisy = [](double x) { return x < 0.12 ? 0.9 * (1 - x / 0.12) : 0.0; }; // the "h"
    haw.breath = 0.08;
    Voice(b, 0.38, haw);
    Room(b, 0.2);
    return b;
}

Buffer Ouch() {
    Reseed(42);
    Buffer b = Make(0.6);
    VoiceSpec ow = Syllable(0.32, 300, 380, 230, VowelA(), VowelU(), 0.08, 0.3);
    ow.breath = 0.1;
    Voice(b, 0.01, ow);
    // The burst starts at 0.31 s, while the vowel is still fading until 0.33 s. That overlap ties
    // the consonant to the word.
    NoiseBurst(b, 0.31, 0.16, BandPass(3500, 1.2), Same,
               [](double x) { return 0.9 * Shape(x, 0.1, 0.4, 0.5); }); // "ch"
    Room(b, 0.1);
    return b;
}

Buffer Gasp() { // a sharp breath in through an open mouth
    Reseed(39);
    Buffer b = Make(0.6);
    VoiceSpec v;
    v.length = 0.45;
    v.pitch = [](double x) { return Glide(380, 520, x); };
    v.vowel = [](double x) { return Between(VowelA(), VowelE(), x); };
    // The loudness swells almost to the end and is then cut within the last 8%, about 36 ms. This
    // reversed shape, slow in and quick out, makes it sound like air drawn in.
    v.amp = [](double x) { return std::pow(x, 1.3) * std::min(1.0, (1.0 - x) / 0.08); };
    // Pitch shows through more as the breath goes on: the pulses' share grows from 8% to 33%.
    v.noisy = [](double x) { return 0.92 - 0.25 * x; };
    v.breath = 0.9;
    v.q = 5.0;
    Voice(b, 0.02, v);
    Room(b, 0.1);
    return b;
}

Buffer Crying() { // two wails with sobs between
    Reseed(38);
    Buffer b = Make(2.1);
    for (int k = 0; k < 2; ++k) {
        VoiceSpec v;
        v.length = 0.8;
        v.pitch = [](double x) {
            // The glide reaches 520 Hz a third of the way in, and min holds it there. The second
            // factor then lets the wail sag to 390 Hz at the end, and the sine adds a tremble of
            // about 8 Hz over the 0.8 s.
            return Glide(420, 520, std::min(1.0, x * 3)) * (1.0 - 0.25 * x) * (1.0 + 0.04 * std::sin(40 * x));
        };
        v.vowel = [](double x) {
            return x < 0.15 ? Between(VowelU(), VowelA(), x / 0.15) : Between(VowelA(), VowelE(), (x - 0.15));
        };
        v.amp = [](double x) { return std::min(1.0, x / 0.1) * std::min(1.0, (1.0 - x) / 0.3); };
        v.breath = 0.15;
        v.jitter = 0.03;
        Voice(b, 0.05 + k * 1.0, v);
        for (int s = 0; s < 2; ++s) { // sob: a short breathy hiccup
            VoiceSpec sob = Syllable(0.07, 500, 560, 480, VowelE(), VowelA(), 0.3, 0.5);
            sob.noisy = [](double) { return 0.6; };
            sob.amp = [](double x) { return 0.5 * Bump(x); };
            // Sobs fall at 0.86 and 0.94 s after the first wail, and one second later after the
            // second. The last one ends at 2.01 s, inside the 2.1 s buffer.
            Voice(b, 0.86 + k * 1.0 + s * 0.08, sob);
        }
    }
    Room(b, 0.2);
    return b;
}

// Renders a run of syllables without reverb, leaving the choice of room to the caller. It seeds
// the noise itself, so callers need no Reseed. The pitch drops by 4% of the starting value per
// syllable, so count must stay at 25 or less for it to remain above zero.
Buffer Laugh(int count, double pitch, double gap, Vowel vowel, double breath, double last, uint32_t seed) {
    Reseed(seed);
    Buffer b = Make(count * gap + last + 0.5);
    for (int k = 0; k < count; ++k) {
        const bool tail = k == count - 1;
        // Ordinary syllables fill 70% of the gap, and the rest is silence that separates them. The
        // final one takes its own length: with gap 0.24 and last 0.75, the earlier ones last 0.168
        // s.
        const double len = tail ? last : gap * 0.7;
        double p = pitch * (1.0 - 0.04 * k);
        VoiceSpec v = Syllable(len, p * 1.1, p, p * (tail ? 0.8 : 0.9), vowel, vowel, 0.15, tail ? 0.5 : 0.4);
        v.noisy = [](double x) { return x < 0.25 ? 0.85 * (1 - x / 0.25) : 0.05; }; // each "ha" starts with an "h"
        v.breath = breath;
        v.jitter = 0.02;
        Voice(b, 0.02 + k * gap, v);
    }
    return b;
}

Buffer EvilLaugh() { // "mwa-ha-ha-ha-haaa", low, in a hall
    Buffer b = Laugh(5, 118, 0.24, Scale(VowelA(), 0.92), 0.1, 0.75, 55);
    // The laugh is copied into a buffer 0.3 s longer before the reverb is added, giving the hall
    // more time to ring out.
    Buffer out = Make(Len(b) + 0.3);
    Mix(out, b, 0.0);
    Room(out, 0.45, 1.6);
    return out;
}

Buffer SarcasticLaugh() { // "heh heh heh", through the nose
    Buffer b = Laugh(4, 165, 0.19, VowelE(), 0.25, 0.22, 41);
    Room(b, 0.1);
    return b;
}

Buffer MonsterRoar() {
    Reseed(37);
    Buffer b = Make(1.7);
    VoiceSpec v;
    v.length = 1.55;
    v.pitch = [](double x) { return x < 0.3 ? Glide(70, 95, x / 0.3) : Glide(95, 60, (x - 0.3) / 0.7); };
    // Formants shrink to 0.7 and then 0.65 of a human's, so the first one falls from 560 to 325 Hz
    // and the throat seems huge.
    v.vowel = [](double x) { return Between(Scale(VowelA(), 0.7), Scale(VowelO(), 0.65), x); };
    v.amp = [](double x) { return std::min(1.0, x / 0.15) * std::min(1.0, (1.0 - x) / 0.4); };
    v.growl = 0.85;
    v.breath = 0.5;
    v.jitter = 0.08;
    v.q = 5.0;
    v.noisy = [](double) { return 0.3; };
    Voice(b, 0.01, v);
    // Distortion comes before the reverb, so it roughens the voice itself and the echoes are not
    // crushed along with it.
    for (double& s : b) s = Saturate(s * 3.0, 1.5);
    Room(b, 0.3, 1.5);
    return b;
}

Buffer Snore() { // a rattling breath in, a soft whistle out
    Reseed(51);
    Buffer b = Make(2.4);
    VoiceSpec in;
    in.length = 1.2;
    // At 32 Hz the pulses are slow enough to be heard one by one as a rattle. Voice scales the
    // pulse level by at least 40 Hz, so this low pitch doesn't raise it further.
    in.pitch = [](double) { return 32.0; };
    in.vowel = [](double) { return Scale(VowelO(), 0.8); };
    // The 1.2 matches in.length and makes the flutter 28 Hz in real time. It moves the level
    // between 0.1 and 1.0 of the bump.
    in.amp = [](double x) { return Bump(x) * (0.55 + 0.45 * std::sin(kTwoPi * 28.0 * x * 1.2)); };
    in.growl = 0.6;
    in.breath = 0.7;
    in.noisy = [](double) { return 0.5; };
    in.q = 4.0;
    Voice(b, 0.05, in);
    NoiseBurst(
        b, 1.4, 0.9, BandPass(900, 4.0), [](double x, Biquad& f) { f.SetBandPass(Glide(1100, 700, x), 5.0); },
        [](double x) { return 0.35 * Bump(x); });
    return b;
}

Buffer FlyBuzz() {
    Reseed(40);
    Buffer b = Make(1.6);
    Biquad body = BandPass(900, 1.5), hiss = HighPass(2500);
    double phase = 0.0, drift = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, x = t / Len(b);
        // A random walk that the next line pulls back toward zero, so the pitch wanders without
        // drifting off for good.
        drift += 0.0008 * Noise();
        drift *= 0.9995;
        double f = 205.0 * (1.0 + 0.06 * std::sin(kTwoPi * 0.9 * t) + drift);
        // Adding up the phase sample by sample keeps the saw continuous while f changes.
        phase += f / kRate;
        double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        double wing = 0.75 + 0.25 * std::sin(kTwoPi * 2 * f * t);
        double s = body.Run(saw * wing) + 0.15 * hiss.Run(Noise());
        double near = 0.55 + 0.45 * std::sin(kTwoPi * 0.7 * t + 1.0); // passes close and away
        b[i] = s * near * Shape(x, 0.12, 0.7, 0.18);
    }
    return b;
}

Buffer FrogChorus() { // ribbits of two frogs, room to loop behind a level
    Reseed(30);
    Buffer b = Make(3.0);
    auto ribbit = [&](double start, double pitch, double gain) {
        for (int part = 0; part < 2; ++part) {
            const double len = part == 0 ? 0.09 : 0.13;
            const double at = start + part * 0.13;
            // The first half of the croak is 15% higher, 598 Hz for a 520 Hz frog. A fresh filter
            // per part keeps ringing from the first out of the second.
            Biquad body = BandPass(pitch * (part ? 1.0 : 1.15), 8.0);
            for (size_t i = 0; i < At(len) && At(at) + i < b.size(); ++i) {
                double t = double(i) / kRate;
                // At 55 pulses a second with a fifth of each period open, a pulse lasts about 3.6
                // ms, and the narrow filter rings at the frog's pitch.
                double pulse = std::fmod(t * 55.0, 1.0) < 0.2 ? 1.0 : 0.0; // the croak's pulses
                b[At(at) + i] += body.Run(pulse * (0.8 + 0.2 * Noise())) * gain * Bump(t / len) * 3.0;
            }
        }
    };
    const double times[] = {0.1, 0.55, 1.4, 1.85, 2.3};
    const double pitches[] = {520, 520, 380, 380, 520};
    // Odd calls are quieter, so the second croak of each pair answers the first. The last ends at
    // 2.56 s, leaving quiet before the end.
    for (int k = 0; k < 5; ++k) ribbit(times[k], pitches[k], k % 2 ? 0.7 : 1.0);
    return b;
}

} // namespace

void AddVoiceSounds(Catalog& c) {
    c.Synth("cow", -16, Cow);
    // The barks need arguments, so lambdas wrap them. Both pitch and seed differ, so the second is
    // more than a transposed copy.
    c.Synth("dog_bark_1", -15, [] { return Bark(360, 43); });
    c.Synth("dog_bark_2", -15, [] { return Bark(430, 143); });
    c.Synth("dog_end", -17, DogEnd);
    c.Synth("cat", -17, Cat);
    c.Synth("horse_end", -17, Neigh);
    c.Synth("cat_mouse", -19, MouseSqueak);
    c.Synth("yeehaw", -16, Yeehaw);
    c.Synth("ouch", -16, Ouch);
    c.Synth("gasp", -18, Gasp);
    c.Synth("crying", -17, Crying);
    c.Synth("evil_laugh", -16, EvilLaugh);
    c.Synth("sarcastic_laugh", -17, SarcasticLaugh);
    c.Synth("monster_roar", -14, MonsterRoar);
    c.Synth("snore", -18, Snore);
    c.Synth("fly", -20, FlyBuzz);
    c.Synth("frog_bg", -20, FrogChorus);
}

} // namespace gen
