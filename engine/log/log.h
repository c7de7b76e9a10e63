#pragma once
// One sink for every log line of the process: standard error by default, replaceable for tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nudge {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Text of a level as it appears in a log line ("info", "warning", "error").
const char* LogLevelName(LogLevel level);

/// Process-wide logging facade. Lines go to one sink; the default writes "[level] text" to stderr.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Replaces the sink and returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);
};

/// Captures every log line while it lives (for tests); the previous sink is restored on destruction.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool alsoForward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    /// True when some captured line contains the text.
    bool Contains(std::string_view text) const;
    /// Number of captured lines at the level.
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
    bool m_forward;
};

} // namespace nudge
