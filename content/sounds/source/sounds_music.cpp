// The instrument clips, written as MIDI for FluidSynth and the General MIDI soundfont: the
// background music, the win fanfare and chime, the five levels' cues, the flower, claps,
// the gallop and the shot.
#include <sstream>

#include "catalog.h"

namespace gen {

namespace {

// General MIDI programs (0-based) and drum keys.
enum Program {
    Celesta = 8,
    Glockenspiel = 9,
    Vibraphone = 11,
    Marimba = 12,
    Xylophone = 13,
    NylonGuitar = 24,
    AcousticBass = 32,
    Strings = 48,
    Pizzicato = 45,
    Harp = 46,
    Timpani = 47,
    Trumpet = 56,
    Brass = 61,
    Clarinet = 71,
    Flute = 73,
    SteelDrums = 114,
    Applause = 126,
    GunShot = 127
};
enum Drum {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    Clap = 39,
    ClosedHat = 42,
    OpenHat = 46,
    Crash = 49,
    Tambourine = 54,
    HiBongo = 60,
    LoBongo = 61,
    HiWood = 76,
    LoWood = 77,
    Triangle = 81
};
// Channel 9 is General MIDI's drum channel: there the key picks an instrument from Drum instead of
// a pitch, and no program has to be set.
constexpr int kDrums = 9;

// The key is the semitone within the octave plus 12 * (octave + 1): C5 gives 0 + 72 = 72, F#4
// gives 5 + 1 + 60 = 66, Bb3 gives 11 - 1 + 48 = 58. The letter must be an upper-case A to G,
// since it indexes the table unchecked.
int Key(const std::string& name) {                    // "C5", "F#4", "Bb3"
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    int k = base[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++k, ++i;
    else if (name[i] == 'b')
        --k, ++i;
    return k + 12 * (std::stoi(name.substr(i)) + 1);
}

// A line of "note:eighths" words ("r" rests) from beat on channel ch.
double Line(MidiSong& s, int ch, double beat, const std::string& text, int vel, double legato = 0.9) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        size_t colon = word.find(':');
        // Two eighths make a beat, so "C6:2" lasts 1.0. The words of a bar must add up to 8 to
        // fill its four beats.
        double len = std::stod(word.substr(colon + 1)) * 0.5;
        std::string note = word.substr(0, colon);
        // Only legato's share of the length sounds, which leaves a gap before the next note. A
        // sounding note draws one random number and a rest draws none, so editing a tune also
        // shifts the random accents after it.
        if (note != "r") s.Add(ch, beat, len * legato, Key(note), vel + int(Rand(-6, 6)));
        beat += len;
    }
    return beat;
}

// Chords by name over C major's neighbours: root key (octave 3) and the triad's intervals.
struct Chord {
    int root;
    int third;
};
// The third is 4 semitones up for a major chord and 3 for a minor one. A name not listed falls
// back to C, so a typo is heard as a wrong chord and raises no error.
Chord ChordOf(const std::string& n) {
    if (n == "C") return {48, 4};
    if (n == "G") return {43, 4};
    if (n == "Am") return {45, 3};
    if (n == "F") return {41, 4};
    if (n == "Em") return {40, 3};
    if (n == "Dm") return {38, 3};
    return {48, 4};
}

// Writes the same 32 bars three times so that the middle pass can be cut out as a loop: it begins
// with the notes of the pass before still ringing and ends just where the next one begins.
// Reseeding makes the random accents independent of what ran earlier.
MidiSong Music() {
    Reseed(17);
    MidiSong s;
    s.bpm = 120;
    enum { Lead = 0, Bass = 1, Guitar = 2, Bells = 3, Reed = 4, Pad = 5 };
    s.programs = {{Lead, Marimba},       {Bass, AcousticBass}, {Guitar, NylonGuitar},
                  {Bells, Glockenspiel}, {Reed, Clarinet},     {Pad, Strings}};
    s.volumes = {{Lead, 110}, {Bass, 100}, {Guitar, 80}, {Bells, 70}, {Reed, 95}, {Pad, 45}, {kDrums, 85}};
    const char* chords[4][8] = {{"C", "G", "Am", "F", "C", "G", "F", "G"},
                                {"F", "G", "Em", "Am", "F", "G", "C", "C"},
                                {"C", "G", "Am", "F", "C", "G", "F", "G"},
                                {"Am", "Em", "F", "C", "Dm", "G", "C", "G"}};
    const char* melodyA[8] = {"E5:1 G5:1 C6:2 B5:1 A5:1 G5:2",      "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2",
                              "C5:1 E5:1 A5:2 G5:1 E5:1 C5:2",      "F5:2 E5:1 D5:1 C5:2 A4:2",
                              "E5:1 G5:1 C6:2 D6:1 C6:1 B5:1 A5:1", "B5:2 G5:1 D5:1 G5:4",
                              "A5:1 G5:1 F5:1 E5:1 D5:2 F5:2",      "E5:2 D5:2 G4:2 r:2"};
    const char* melodyB[8] = {
        "A5:3 C6:1 A5:2 F5:2",      "B5:3 D6:1 B5:2 G5:2",      "G5:2 E5:1 G5:1 B5:2 G5:2",      "A5:2 C6:2 E6:4",
        "F5:2 E5:1 D5:1 C5:2 A4:2", "D5:2 C5:1 B4:1 A4:2 G4:2", "E5:1 G5:1 C6:1 E6:1 D6:2 C6:2", "C6:4 r:4"};
    const char* melodyC[8] = {"A4:2 C5:2 E5:3 D5:1",      "B4:2 E5:2 G5:4",           "A4:2 C5:2 F5:3 E5:1",
                              "E5:2 D5:1 C5:1 G4:4",      "F5:2 E5:1 D5:1 A4:2 D5:2", "B4:2 D5:2 G5:3 F5:1",
                              "E5:2 G5:2 C6:2 B5:1 A5:1", "G5:2 F5:1 E5:1 D5:2 B4:2"};
    const double cycle = 128.0; // beats: 32 bars, 64 s
    for (int rep = 0; rep < 3; ++rep) {
        for (int sec = 0; sec < 4; ++sec) {
            for (int bar = 0; bar < 8; ++bar) {
                // Bars are placed absolutely, so a line that is too long or short cannot push
                // later bars out of time. Repeat 1, section 2, bar 3 starts at 128 + 19 * 4 = 204
                // beats, or 102 s.
                const double t = rep * cycle + (sec * 8 + bar) * 4.0;
                const Chord c = ChordOf(chords[sec][bar]);
                // The fifth is 7 semitones up in major and minor alike: G gives 43, 47, 50 and Am
                // gives 45, 48, 52.
                const int third = c.root + c.third, fifth = c.root + 7;
                // melody
                if (sec == 0 || sec == 2) {
                    std::string line = melodyA[bar];
                    // On its return the tune closes on a held C5 instead of a rest; the words
                    // still add up to 8 eighths.
                    if (sec == 2 && bar == 7) line = "D5:2 B4:2 C5:4";
                    Line(s, Lead, t, line, 96, 0.85);
                } else if (sec == 1) {
                    Line(s, Bells, t, melodyB[bar], 80, 0.8);
                    Line(s, Lead, t, melodyB[bar], 70, 0.85);
                } else {
                    Line(s, Reed, t, melodyC[bar], 82, 0.95);
                }
                // bass: root, a bounce, the fifth and a walk up to the next bar
                s.Add(Bass, t, 0.9, c.root - 12, 96);
                s.Add(Bass, t + 1.5, 0.45, c.root - 12, 78);
                s.Add(Bass, t + 2.0, 0.9, fifth - 12, 90);
                s.Add(Bass, t + 3.0, 0.45, c.root, 80);
                s.Add(Bass, t + 3.5, 0.45, fifth - 12, 76);
                // guitar on the off-beats
                for (int k = 0; k < 4; ++k)
                    for (int n : {c.root + 12, third + 12, fifth + 12})
                        s.Add(Guitar, t + k + 0.5, 0.3, n, 62 + int(Rand(-5, 5)));
                // a soft pad in the second half of the loop
                if (sec >= 1)
                    for (int n : {c.root + 12, third + 12, fifth + 12}) s.Add(Pad, t, 3.9, n, 50);
                // drums
                s.Add(kDrums, t, 0.2, Kick, 92);
                s.Add(kDrums, t + 2.0, 0.2, Kick, 84);
                if (bar % 2 == 1) s.Add(kDrums, t + 2.5, 0.2, Kick, 70);
                s.Add(kDrums, t + 1.0, 0.2, sec == 1 ? Clap : SideStick, 74);
                s.Add(kDrums, t + 3.0, 0.2, sec == 1 ? Clap : SideStick, 74);
                for (int k = 0; k < 8; ++k) s.Add(kDrums, t + k * 0.5, 0.1, ClosedHat, k % 2 ? 44 : 60);
                if (sec == 1 || sec == 2)
                    for (int k = 0; k < 4; ++k) s.Add(kDrums, t + k + 0.5, 0.1, Tambourine, 40);
                // Comes once a cycle, at beat 32, where the bells join the tune.
                if (bar == 0 && sec == 1) s.Add(kDrums, t, 1.0, Crash, 60);
            }
        }
    }
    return s;
}

MidiSong Fanfare() {
    MidiSong s;
    s.bpm = 120;
    s.programs = {{0, Trumpet}, {1, Brass}, {2, Glockenspiel}, {3, Timpani}};
    s.volumes = {{0, 110}, {1, 90}, {2, 80}, {3, 100}, {kDrums, 100}};
    for (double b : {0.0, 1.0 / 3.0, 2.0 / 3.0}) s.Add(0, b, 0.25, Key("G4"), 90);
    s.Add(0, 1.0, 0.45, Key("C5"), 100);
    s.Add(0, 1.5, 0.45, Key("E5"), 100);
    s.Add(0, 2.0, 0.45, Key("G5"), 105);
    s.Add(0, 2.5, 1.6, Key("C6"), 112);
    for (const char* n : {"C4", "E4", "G4", "C5"}) s.Add(1, 2.5, 1.6, Key(n), 90);
    const char* bells[] = {"C6", "E6", "G6", "C7"};
    // The bells climb with the trumpet from beat 1. The fourth lands on beat 2.5 together with the
    // brass chord, timpani and crash, and is held longer.
    for (int k = 0; k < 4; ++k) s.Add(2, 1.0 + 0.5 * k, k == 3 ? 1.5 : 0.5, Key(bells[k]), 90);
    s.Add(3, 2.5, 0.5, Key("C3"), 110);
    s.Add(3, 0.0, 0.3, Key("G2"), 80);
    s.Add(kDrums, 2.5, 1.0, Crash, 100);
    s.Add(kDrums, 2.5, 0.2, Kick, 100);
    return s;
}

MidiSong Chime() {
    MidiSong s;
    s.bpm = 120;
    s.programs = {{0, Celesta}, {1, Glockenspiel}};
    s.volumes = {{0, 115}, {1, 70}};
    const char* notes[] = {"E6", "G6", "C7"};
    for (int k = 0; k < 3; ++k) {
        s.Add(0, k * 0.25, k == 2 ? 1.2 : 0.3, Key(notes[k]), 100);
        s.Add(1, k * 0.25, k == 2 ? 1.0 : 0.3, Key(notes[k]), 70);
    }
    return s;
}

// A level's three cues in its own instrument and key: curious before the start, a bright "go" and
// a "ta-da" at the end.
struct LevelVoice {
    int program;
    int root; // key of the tonic, octave 4 or 5
    int percussion;
};

// Starts a fourth below the tonic and stops a whole tone above it: root 72 gives 67, 72, 76, 74.
// The level's own percussion is not used here; the triangle serves every level.
MidiSong PreStart(const LevelVoice& v) {
    MidiSong s;
    s.bpm = 110;
    s.programs = {{0, v.program}};
    s.volumes = {{0, 110}, {kDrums, 70}};
    s.Add(0, 0.0, 0.45, v.root - 5, 80);
    s.Add(0, 0.5, 0.45, v.root, 84);
    s.Add(0, 1.0, 0.45, v.root + 4, 88);
    s.Add(0, 1.5, 1.4, v.root + 2, 84); // left open: something is about to happen
    s.Add(kDrums, 1.5, 1.0, Triangle, 60);
    return s;
}

MidiSong Start(const LevelVoice& v) {
    MidiSong s;
    s.bpm = 120;
    s.programs = {{0, v.program}};
    s.volumes = {{0, 115}, {kDrums, 90}};
    const int steps[] = {0, 4, 7, 12};
    // These notes touch without a gap. The last, root + 12, ends at beat 1 just as the chord
    // strikes the same key. That works because WriteMidi puts offs before ons at the same tick;
    // the other way round, the chord's top note would be cut off at once.
    for (int k = 0; k < 4; ++k) s.Add(0, k * 0.25, 0.25, v.root + steps[k], 92 + 6 * k);
    for (int n : {0, 4, 7, 12}) s.Add(0, 1.0, 1.0, v.root + n, 100);
    s.Add(kDrums, 1.0, 0.3, v.percussion, 90);
    s.Add(kDrums, 1.0, 0.3, Kick, 90);
    return s;
}

// With root 72 the pickup is 79, 76, 79 and the chord 72, 76, 79, 84. Pickup notes last 0.3 of a
// beat, a little under the third between them, so the fifth is released before the chord strikes
// it again.
MidiSong End(const LevelVoice& v) {
    MidiSong s;
    s.bpm = 120;
    s.programs = {{0, v.program}};
    s.volumes = {{0, 115}, {kDrums, 90}};
    s.Add(0, 0.0, 0.3, v.root + 7, 90);
    s.Add(0, 1.0 / 3.0, 0.3, v.root + 4, 90);
    s.Add(0, 2.0 / 3.0, 0.3, v.root + 7, 94);
    for (int n : {0, 4, 7, 12}) s.Add(0, 1.0, 1.5, v.root + n, 104);
    s.Add(kDrums, 1.0, 0.3, v.percussion, 100);
    s.Add(kDrums, 1.0, 0.3, Kick, 100);
    return s;
}

MidiSong FlowerGrows() {
    MidiSong s;
    s.bpm = 100;
    s.programs = {{0, Harp}, {1, Celesta}};
    s.volumes = {{0, 115}, {1, 90}};
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    int k = 0;
    for (int oct = 4; oct <= 6; ++oct)
        for (int d : scale) {
            // At 100 bpm the notes come 42 ms apart and are held for 0.72 s, so they blur into one
            // sweep from key 60 to 95. The velocity grows with k from 70 to 90, and the last note
            // starts at beat 1.4, just before the sparkle.
            s.Add(0, k * 0.07, 1.2, 12 * (oct + 1) + d, 70 + k);
            ++k;
        }
    const char* sparkle[] = {"C6", "E6", "G6"};
    for (int i = 0; i < 3; ++i) s.Add(1, 1.5 + 0.15 * i, 0.8, Key(sparkle[i]), 90);
    return s;
}

MidiSong Claps() { // a small group clapping, each at its own pace
    Reseed(73);
    MidiSong s;
    s.bpm = 120;
    s.programs = {{0, Applause}};
    s.volumes = {{0, 45}, {kDrums, 120}};
    for (int who = 0; who < 6; ++who) {
        double rate = Rand(1.8, 2.4); // claps per beat
        // The step is at least about 1 / 2.4 - 0.03 = 0.39 beats, so the loop is sure to end. The
        // jitter adds up from clap to clap, which lets the six drift against each other.
        for (double b = Rand(0.0, 0.2); b < 4.2; b += 1.0 / rate + Rand(-0.03, 0.03)) {
            // Swells in over half a beat and out over the last 0.8: 0.5 at b = 0.25, 1 in the
            // middle, 0.5 again at b = 3.8. The velocity follows it from 40 to 100, give or take
            // 10.
            double swell = b < 0.5 ? b / 0.5 : (b > 3.4 ? std::max(0.0, (4.2 - b) / 0.8) : 1.0);
            s.Add(kDrums, b, 0.1, Clap, int(40 + 60 * swell + Rand(-10, 10)));
        }
    }
    s.Add(0, 0.0, 4.0, 60, 50);
    return s;
}

MidiSong Gallop() {
    MidiSong s;
    s.bpm = 120;
    s.volumes = {{kDrums, 110}};
    // A stride takes 0.72 beats (0.36 s): three hoofbeats 0.15 apart, then a longer pause that
    // gives the gallop its rhythm. The base velocity rises 60, 68, 76, 84, 92 and stays there.
    for (int k = 0; k < 6; ++k) {
        const double t = k * 0.72;
        const int vel = 60 + 8 * std::min(k, 4);
        s.Add(kDrums, t, 0.1, HiWood, vel);
        s.Add(kDrums, t + 0.15, 0.1, HiWood, vel - 10);
        s.Add(kDrums, t + 0.3, 0.1, LoWood, vel + 8);
    }
    return s;
}

MidiSong Shot() {
    MidiSong s;
    s.programs = {{0, GunShot}};
    s.volumes = {{0, 120}};
    s.Add(0, 0.0, 0.5, 60, 120);
    return s;
}

} // namespace

void AddMusicSounds(Catalog& c) {
    // 128 beats at 120 bpm last 64 s, so skipping 64 and keeping 64 leaves the middle pass. If
    // Music's tempo or cycle changes, both numbers must follow. A skip above zero also makes the
    // finish step leave the end unfaded, as a loop needs.
    c.Song("bg_music", -18, Music(), 64.0, 64.0);
    c.Song("on_win", -14, Fanfare());
    c.Song("task_complete", -17, Chime());
    const LevelVoice levels[5] = {{Marimba, Key("C5"), Tambourine},
                                  {Pizzicato, Key("F4"), HiBongo},
                                  {Vibraphone, Key("G4"), Triangle},
                                  {SteelDrums, Key("D5"), LoBongo},
                                  {Xylophone, Key("Bb4"), HiWood}};
    // The position in the table sets the level number, from level_01 to level_05.
    for (int i = 0; i < 5; ++i) {
        const std::string level = "level_0" + std::to_string(i + 1);
        c.Song(level + "_pre_start", -18, PreStart(levels[i]));
        c.Song(level + "_start", -16, Start(levels[i]));
        c.Song(level + "_end", -15, End(levels[i]));
    }
    c.Song("flower_start", -17, FlowerGrows());
    c.Song("claps", -15, Claps());
    c.Song("horse_start", -16, Gallop());
    c.Song("bullet", -13, Shot());
}

} // namespace gen
