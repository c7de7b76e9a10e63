#pragma once
// The log of the latest plays and stops the audio system was asked for, kept in every mode (also
// without a sound card), so tests and headless runs can prove which sound played, when and how
// loud. The headless runner writes each frame's new entries to its event log; a long session keeps
// only the last kCapacity (about 150 KB).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace nudge {

class AudioRecord {
public:
    enum class Kind { Play, OneShot, Stop };

    struct Entry {
        Kind kind = Kind::Play;
        std::string clip;    ///< clip name ("" for a stop of a source without clip)
        std::string source;  ///< name of the source's scene object ("" when played without one)
        float volume = 1.0f; ///< effective volume 0..1 (source volume times the one-shot scale)
        float pitch = 1.0f;
        bool loop = false;
        int channel = -1;      ///< mixer channel, -1 when nothing could be mixed (silent mode)
        double realTime = 0.0; ///< Time::RealTime() of the call
        double gameTime = 0.0; ///< Time::GameTime() of the call
        uint64_t frame = 0;    ///< Time::FrameCount() of the call
    };

    /// At most this many entries are kept; older ones are dropped first.
    static constexpr size_t kCapacity = 1000;

    void Add(Entry entry);
    const std::deque<Entry>& Entries() const { return m_entries; }
    /// Entries of plays and one-shots of the named clip.
    int PlayCount(const std::string& clip) const;
    /// Every play and one-shot, in order, as clip names.
    std::vector<std::string> PlayedClips() const;
    /// Number of entries ever added (also those dropped).
    uint64_t TotalCount() const { return m_total; }
    void Clear();

private:
    std::deque<Entry> m_entries;
    uint64_t m_total = 0;
};

} // namespace nudge
