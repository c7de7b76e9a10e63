#pragma once
// Writes every fired bus event as one JSON line:
//   {"frame":12,"time":0.24,"realtime":0.24,"event":"OnLevelLoaded","args":{...},"state":{...}}
// where "state" is what the state probe reports at that moment (screens, time scale, camera,
// cover). Other records ("State" when the screens or the time scale changed, "Service" for a call
// to the ad or analytics entry points, "RunEnd" with the stored progress) carry "kind":"state";
// bus events carry "kind":"bus"; every sound played or stopped is a "Sound" record
// ("kind":"audio"), every haptic impact a "Haptic" record ("kind":"haptic") and every log line
// a "Log" record ("kind":"log").

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nudge_app {

class EventLogWriter {
public:
    /// Opens (truncates) the file and starts observing the bus. Returns false with a log line
    /// naming the file when it can't be written. An empty path only observes (for --until).
    bool Open(const std::string& path);
    ~EventLogWriter();
    void Close();
    /// Number of bus events seen so far.
    long Count() const { return m_count; }
    /// Name of the last bus event seen (for --until).
    const std::string& LastEvent() const { return m_last; }
    /// Frame in which the watched event was first seen, or -1.
    long FirstFrameOf(const std::string& event) const;
    void Watch(const std::string& event) { m_watch = event; }
    /// Called at every record for its "state" member (may be empty: no member).
    void SetStateProbe(std::function<nlohmann::json()> probe) { m_probe = std::move(probe); }
    /// Writes a record that is not a bus event ("kind":"state", or the kind given: "audio", "haptic").
    void WriteRecord(const std::string& event, const nlohmann::json& args, const char* kind = "state");
    /// Writes a log line as a "Log" record ("kind":"log", args level and text).
    void WriteLog(const char* level, std::string_view text);

private:
    void Write(const std::string& event, const nlohmann::json& args, const char* kind);

    std::FILE* m_file = nullptr;
    long m_count = 0;
    std::string m_last;
    std::string m_watch;
    long m_watchFrame = -1;
    bool m_ended = false;
    std::function<nlohmann::json()> m_probe;
};

} // namespace nudge_app
