#pragma once
// Background web probe: GETs the probe page (a setting) every 5 s of game time for as long as
// it lives and records in Utility::IsInternetConnected() whether the last finished probe got an
// answer. Without a probe page it records "not connected" and contacts nothing.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class InternetConnectivityChecker : public nudge::Behaviour {
public:
    /// Starts one probe (probes overlap; the last to finish sets the flag).
    void CheckInternet();

    static void Describe(nudge::TypeBuilder<InternetConnectivityChecker>& t);
    const char* TypeName() const override { return "InternetConnectivityChecker"; }

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace monetization
