// The list of clips the generator makes: synthesized ones as sample buffers, instrument ones as
// MIDI songs for FluidSynth. Each has the loudness it is normalised to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"
#include "midi.h"

namespace gen {

struct SynthClip {
    std::string name; ///< file name without extension ("dog_bark_1")
    std::function<Buffer()> make;
    double loudnessDb; ///< RMS of the loudest 0.3 s, in dB of full scale
    bool loop = false; ///< plays as a loop: its ends are not faded
};

struct MidiClip {
    std::string name;
    MidiSong song;
    double loudnessDb;
    double seconds; ///< length kept after rendering (the tail of the last note included); 0: to its end
    double skip;    ///< seconds left out at the start (a loop rendered thrice keeps its middle)
};

struct Catalog {
    std::vector<SynthClip> synth;
    std::vector<MidiClip> midi;
    void Synth(std::string name, double db, std::function<Buffer()> make) {
        synth.push_back({std::move(name), std::move(make), db, false});
    }
    void Loop(std::string name, double db, std::function<Buffer()> make) {
        synth.push_back({std::move(name), std::move(make), db, true});
    }
    void Song(std::string name, double db, MidiSong song, double seconds = 0.0, double skip = 0.0) {
        midi.push_back({std::move(name), std::move(song), db, seconds, skip});
    }
};

void AddVoiceSounds(Catalog& c);
void AddWaterSounds(Catalog& c);
void AddThingSounds(Catalog& c);
void AddMusicSounds(Catalog& c);

} // namespace gen
