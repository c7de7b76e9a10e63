/*
 * Routes each log line to one replaceable sink, or to standard error when none is set. The level
 * helpers funnel into Write, which reads the sink that SetSink swaps under a shared mutex.
 * LogCapture installs itself as that sink and puts the old one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>

namespace nudge {

namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

// A function-local static exists from its first use, so logging also works during static
// initialisation. Access it only with SinkMutex held.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink sink;
    {
        // The sink is copied under the lock but called outside it, so a sink may itself log or
        // call SetSink without deadlock.
        std::lock_guard<std::mutex> lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture(bool alsoForward) : m_forward(alsoForward) {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
        if (m_forward) {
            // An empty previous sink stands for standard error, so that output is reproduced here.
            if (m_previous)
                m_previous(level, text);
            else
                std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
        }
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : m_lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.level == level) ++n;
    return n;
}

} // namespace nudge
