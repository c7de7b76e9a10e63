#pragma once
// The analytics facade: every gameplay event of the game is reported through its static
// Log... operations. Until the service wrappers are built it hands each call to its recorder.

#include <functional>
#include <string_view>

namespace monetization {

/// Static analytics facade. Every level number passed in is 1-based (stored level + 1).
class AnalyticsManager {
public:
    /// A level was loaded.
    static void LogLevelStartEvent(int level);
    /// Play of the level began (the level started).
    static void LogLevelGameplay(int level);
    /// The level was completed.
    static void LogLevelCompletedEvent(int level);
    /// The level was skipped with a rewarded ad.
    static void LogLevelSkipEvent(int level);
    /// The hint of the level was granted.
    static void LogLevelHint(int level);
    /// The level was restarted (no caller yet).
    static void LogLevelRestartEvent(int level);

    /// Sees every call as text, e.g. "LogLevelStartEvent(3)" (tests, event log).
    using Recorder = std::function<void(std::string_view call)>;
    static void SetRecorder(Recorder recorder);
};

} // namespace monetization
