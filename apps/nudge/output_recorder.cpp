/*
 * Drain remembers how far it has read the audio and haptic records, writes what lies beyond and
 * moves both marks to the end. Sounds are written before haptics, so across the two kinds the
 * moments in the records, not their order in the log, tell which came first.
 */
#include "apps/nudge/output_recorder.h"

#include <algorithm>

#include "apps/nudge/event_log_writer.h"
#include "engine/audio/audio_system.h"
#include "engine/device/haptics.h"

namespace nudge_app {

namespace {
const char* KindName(nudge::AudioRecord::Kind kind) {
    switch (kind) {
        case nudge::AudioRecord::Kind::Play: return "Play";
        case nudge::AudioRecord::Kind::OneShot: return "OneShot";
        case nudge::AudioRecord::Kind::Stop: return "Stop";
    }
    return "?";
}
// The cast cuts toward zero, so half a unit is added with the value's own sign: -0.12346 becomes
// -1234.6, then -1235.1, and ends as -0.1235.
double Rounded(double v) { return double(int64_t(v * 10000.0 + (v < 0 ? -0.5 : 0.5))) / 10000.0; }
} // namespace

// With a null audio system the sound mark stays as it is and haptics are still written.
void OutputRecorder::Drain(const nudge::AudioSystem* audio, EventLogWriter& log) {
    if (audio) {
        const nudge::AudioRecord& record = audio->Record();
        const uint64_t total = record.TotalCount();
        // Without this reset the unsigned subtraction below would wrap around to a huge count.
        if (total < m_audioSeen) m_audioSeen = 0; // the record was cleared
        // The total can exceed the entries held, so the cap keeps the start index from going below
        // zero: total 50, seen 47 and 10 entries held gives 3 fresh, starting at index 7.
        const uint64_t fresh = std::min<uint64_t>(total - m_audioSeen, record.Entries().size());
        for (size_t i = record.Entries().size() - size_t(fresh); i < record.Entries().size(); ++i) {
            const nudge::AudioRecord::Entry& e = record.Entries()[i];
            log.WriteRecord("Sound",
                            {{"kind", KindName(e.kind)},
                             {"clip", e.clip},
                             {"source", e.source},
                             {"volume", Rounded(e.volume)},
                             {"pitch", Rounded(e.pitch)},
                             {"loop", e.loop},
                             {"atFrame", e.frame},
                             {"atTime", e.gameTime},
                             {"atRealtime", e.realTime}},
                            "audio");
        }
        m_audioSeen = total;
    }
    const auto& haptics = nudge::Haptics::Record();
    // Here the list's size is itself the mark, so a shorter list is read again from its start.
    if (haptics.size() < m_hapticsSeen) m_hapticsSeen = 0;
    for (size_t i = m_hapticsSeen; i < haptics.size(); ++i) {
        const nudge::Haptics::Entry& e = haptics[i];
        log.WriteRecord(
            "Haptic",
            {{"preset", nudge::HapticPresetName(e.preset)}, {"delivered", e.delivered}, {"atRealtime", e.realTime}},
            "haptic");
    }
    m_hapticsSeen = haptics.size();
}

} // namespace nudge_app
