#include "monetization/analytics/analytics_manager.h"

#include <string>

namespace monetization {

namespace {
AnalyticsManager::Recorder& CurrentRecorder() {
    static AnalyticsManager::Recorder recorder;
    return recorder;
}

void Record(const char* operation, int level) {
    if (const auto& r = CurrentRecorder()) r(std::string(operation) + "(" + std::to_string(level) + ")");
}
} // namespace

void AnalyticsManager::SetRecorder(Recorder recorder) { CurrentRecorder() = std::move(recorder); }

void AnalyticsManager::LogLevelStartEvent(int level) { Record("LogLevelStartEvent", level); }
void AnalyticsManager::LogLevelGameplay(int level) { Record("LogLevelGameplay", level); }
void AnalyticsManager::LogLevelCompletedEvent(int level) { Record("LogLevelCompletedEvent", level); }
void AnalyticsManager::LogLevelSkipEvent(int level) { Record("LogLevelSkipEvent", level); }
void AnalyticsManager::LogLevelHint(int level) { Record("LogLevelHint", level); }
void AnalyticsManager::LogLevelRestartEvent(int level) { Record("LogLevelRestartEvent", level); }

} // namespace monetization
