// Writes Standard MIDI Files (format 0) of a note list, which FluidSynth renders with the General
// MIDI soundfont for the clips that want real instruments.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gen {

// WriteMidi ors the channel into the status byte, so a value above 15 would turn the message into
// another kind. It also converts beats to unsigned ticks, so a start must not be negative.
struct MidiNote {
    int channel; ///< 0..15 (9: drums)
    double beat; ///< start, in beats
    double length;
    int key;
    int velocity;
};

struct MidiSong {
    double bpm = 120.0;
    std::vector<std::pair<int, int>> programs; ///< (channel, GM program 0..127)
    std::vector<std::pair<int, int>> volumes;  ///< (channel, controller 7 value)
    std::vector<MidiNote> notes;
    void Add(int ch, double beat, double len, int key, int vel) { notes.push_back({ch, beat, len, key, vel}); }
};

inline bool WriteMidi(const std::string& path, const MidiSong& song) {
    constexpr int kDivision = 480;
    struct Event {
        uint32_t tick;
        int order; // offs before ons at the same tick
        std::vector<uint8_t> bytes;
    };
    std::vector<Event> events;
    // MIDI wants microseconds per beat as three big-endian bytes: 120 bpm gives 500000, stored as
    // 07 A1 20.
    const uint32_t tempo = uint32_t(60000000.0 / song.bpm);
    events.push_back({0, 0, {0xFF, 0x51, 0x03, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)}});
    for (auto [ch, prog] : song.programs) events.push_back({0, 1, {uint8_t(0xC0 | ch), uint8_t(prog)}});
    for (auto [ch, vol] : song.volumes) events.push_back({0, 1, {uint8_t(0xB0 | ch), 7, uint8_t(vol)}});
    for (const MidiNote& n : song.notes) {
        uint32_t on = uint32_t(n.beat * kDivision + 0.5), off = uint32_t((n.beat + n.length) * kDivision + 0.5);
        // A note-on with velocity 0 counts as a note-off in MIDI, so the velocity is held to at
        // least 1.
        events.push_back({on, 3, {uint8_t(0x90 | n.channel), uint8_t(n.key), uint8_t(std::clamp(n.velocity, 1, 127))}});
        // The off comes at least one tick after the on. Offs sort before ons, so with both at the
        // same tick the note would start after its own end and hang.
        events.push_back({std::max(off, on + 1), 2, {uint8_t(0x80 | n.channel), uint8_t(n.key), 0}});
    }
    // The track stores gaps between events, so their times must rise. The sort is stable and keeps
    // programs and volumes in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> track;
    uint32_t last = 0;
    for (const Event& e : events) {
        uint32_t delta = e.tick - last;
        last = e.tick;
        uint8_t buf[5];
        int k = 0;
        // A variable-length number: seven bits a byte, collected lowest first and written out in
        // reverse, the high bit marking that more bytes follow. A delta of 480 becomes 83 60. Five
        // bytes are enough for 32 bits.
        buf[k++] = delta & 0x7F;
        while (delta >>= 7) buf[k++] = uint8_t(0x80 | (delta & 0x7F));
        while (k) track.push_back(buf[--k]);
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end of the track comes two beats after the last event, so the last notes ring out.
    for (uint8_t b : {0x87, 0x40, 0xFF, 0x2F, 0x00}) track.push_back(b);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint8_t header[] = {'M',
                              'T',
                              'h',
                              'd',
                              0,
                              0,
                              0,
                              6,
                              0,
                              0,
                              0,
                              1,
                              kDivision >> 8,
                              kDivision & 0xFF,
                              'M',
                              'T',
                              'r',
                              'k',
                              uint8_t(track.size() >> 24),
                              uint8_t(track.size() >> 16),
                              uint8_t(track.size() >> 8),
                              uint8_t(track.size())};
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header &&
              std::fwrite(track.data(), 1, track.size(), f) == track.size();
    // fclose runs first, so the file is closed even after a short write. Its own failure counts
    // too, because buffered bytes may only be written out then.
    return std::fclose(f) == 0 && ok;
}

} // namespace gen
