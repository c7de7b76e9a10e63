/*
 * Keeps a bounded queue of entries beside a running total. Add drops the oldest entry when the
 * queue is full, so queries see just what is still kept, while the total goes on counting until
 * Clear.
 */
#include "engine/audio/audio_record.h"

namespace nudge {

void AudioRecord::Add(Entry entry) {
    if (m_entries.size() >= kCapacity) m_entries.pop_front();
    m_entries.push_back(std::move(entry));
    ++m_total;
}

int AudioRecord::PlayCount(const std::string& clip) const {
    int n = 0;
    for (const Entry& e : m_entries)
        if (e.kind != Kind::Stop && e.clip == clip) ++n;
    return n;
}

std::vector<std::string> AudioRecord::PlayedClips() const {
    std::vector<std::string> out;
    for (const Entry& e : m_entries)
        if (e.kind != Kind::Stop) out.push_back(e.clip);
    return out;
}

void AudioRecord::Clear() {
    m_entries.clear();
    m_total = 0;
}

} // namespace nudge
