/*
 * Sends named events with ordered parameters to the Firebase channel of AnalyticsServices. The
 * string hook takes a separate path: it calls the watcher, if one is set, and goes no further.
 */
#include "monetization/analytics/firebase_analytics_manager.h"

#include "engine/content/type_registry.h"
#include "monetization/analytics/analytics_services.h"

namespace monetization {

namespace {
FirebaseAnalyticsManager::HookWatcher& Watcher() {
    // Built on first use and shared by the hook and its setter; an empty function means nobody
    // watches.
    static FirebaseAnalyticsManager::HookWatcher watcher;
    return watcher;
}
} // namespace

void FirebaseAnalyticsManager::LogStringEvent(const std::string& value) {
    if (Watcher()) Watcher()(value);
}

void FirebaseAnalyticsManager::SetHookWatcher(HookWatcher watcher) { Watcher() = std::move(watcher); }

void FirebaseAnalyticsManager::LogEvent(const std::string& name, nlohmann::ordered_json parameters) {
    AnalyticsServices::Send(service::Firebase, "event", name, std::move(parameters));
}

void FirebaseAnalyticsManager::Describe(nudge::TypeBuilder<FirebaseAnalyticsManager>&) {}

NUDGE_REGISTER_COMPONENT(FirebaseAnalyticsManager)

} // namespace monetization
