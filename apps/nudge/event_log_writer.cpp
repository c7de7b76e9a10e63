/*
 * Turns bus events and other records into JSON lines through one private Write, which adds the
 * clock values and the probe's state. Counting and watching for an event happen in the bus
 * observer, so they work without a file. Call Watch before the event can fire, since earlier ones
 * aren't looked up.
 */
#include "apps/nudge/event_log_writer.h"

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/core/event_manager.h"

namespace nudge_app {

bool EventLogWriter::Open(const std::string& path) {
    // Removes the old observer and file first, so a failed open leaves the bus unobserved.
    Close();
    if (!path.empty()) {
        m_file = std::fopen(path.c_str(), "w");
        if (!m_file) {
            nudge::Log::Error("cannot write the event log " + path);
            return false;
        }
    }
    game::EventManager::SetObserver([this](std::string_view event, const nlohmann::json& args) {
        ++m_count;
        m_last = std::string(event);
        // Only the first match sets the frame; later ones leave it alone.
        if (m_watchFrame < 0 && !m_watch.empty() && m_last == m_watch) m_watchFrame = long(nudge::Time::FrameCount());
        Write(m_last, args, "bus");
    });
    return true;
}

void EventLogWriter::WriteRecord(const std::string& event, const nlohmann::json& args, const char* kind) {
    Write(event, args, kind);
}

void EventLogWriter::WriteLog(const char* level, std::string_view text) {
    Write("Log", {{"level", level}, {"text", std::string(text)}}, "log");
}

void EventLogWriter::Write(const std::string& event, const nlohmann::json& args, const char* kind) {
    // "RunEnd" is the final record: what the shutdown still reports (the session's end) is not written.
    if (!m_file || m_ended) return;
    // Set after the test above, so "RunEnd" itself is still written.
    m_ended = event == "RunEnd";
    nlohmann::json line = {{"frame", nudge::Time::FrameCount()},
                           {"time", nudge::Time::GameTime()},
                           {"realtime", nudge::Time::RealTime()},
                           {"kind", kind},
                           {"event", event},
                           {"args", args}};
    if (m_probe) {
        nlohmann::json state = m_probe();
        if (!state.is_null()) line["state"] = std::move(state);
    }
    // Invalid UTF-8 is replaced, where dump would otherwise throw; indent -1 keeps the record on
    // one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(m_file, "%s\n", text.c_str());
    // Flushed per record, so lines already written survive a crash of the program.
    std::fflush(m_file);
}

long EventLogWriter::FirstFrameOf(const std::string& event) const { return event == m_watch ? m_watchFrame : -1; }

EventLogWriter::~EventLogWriter() { Close(); }

void EventLogWriter::Close() {
    // The observer holds this, so it must be gone before the object is. Clearing m_file makes a
    // second Close harmless.
    game::EventManager::SetObserver(nullptr);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

} // namespace nudge_app
