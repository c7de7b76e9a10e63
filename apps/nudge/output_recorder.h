#pragma once
// Copies what the game played since the last call into the event log: a "Sound" record per
// entry of the audio record and a "Haptic" record per haptic impact, each with the moment of the
// call itself.

#include <cstdint>
#include <cstddef>

namespace nudge {
class AudioSystem;
}

namespace nudge_app {

class EventLogWriter;

class OutputRecorder {
public:
    /// Writes the entries added since the last call.
    void Drain(const nudge::AudioSystem* audio, EventLogWriter& log);

private:
    uint64_t m_audioSeen = 0;
    size_t m_hapticsSeen = 0;
};

} // namespace nudge_app
