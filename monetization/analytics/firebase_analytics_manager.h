#pragma once
// The third analytics hook: the facade hands it a name for some events, and it sends nothing.
// Its service layer carries only the ad-impression events of revenue reporting.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

/// The hook (sends nothing) and the service call that revenue reporting uses.
class FirebaseAnalyticsManager : public nudge::Behaviour {
public:
    /// The hook: deliberately sends nothing. A test may watch which names it is handed.
    static void LogStringEvent(const std::string& value);
    using HookWatcher = std::function<void(const std::string& value)>;
    static void SetHookWatcher(HookWatcher watcher);

    /// The service's named event with parameters in the order given (numbers or texts).
    static void LogEvent(const std::string& name, nlohmann::ordered_json parameters);

    /// Content registration (no fields).
    static void Describe(nudge::TypeBuilder<FirebaseAnalyticsManager>& t);
    const char* TypeName() const override { return "FirebaseAnalyticsManager"; }
};

} // namespace monetization
