#pragma once
// Writes every fired bus event as one JSON line:
//   {"frame":12,"time":0.24,"realtime":0.24,"event":"OnLevelLoaded","args":{...}}

#include <cstdio>
#include <string>

namespace nudge_app {

class EventLogWriter {
public:
    /// Opens (truncates) the file and starts observing the bus. Returns false with a log line
    /// naming the file when it can't be written.
    bool Open(const std::string& path);
    ~EventLogWriter();
    void Close();
    /// Number of events written so far.
    long Count() const { return m_count; }
    /// Name of the last event seen (for --until).
    const std::string& LastEvent() const { return m_last; }
    /// Frame in which the event was first seen, or -1.
    long FirstFrameOf(const std::string& event) const;
    void Watch(const std::string& event) { m_watch = event; }

private:
    std::FILE* m_file = nullptr;
    long m_count = 0;
    std::string m_last;
    std::string m_watch;
    long m_watchFrame = -1;
};

} // namespace nudge_app
