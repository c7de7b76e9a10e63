#include "monetization/utils/internet_connectivity_checker.h"

#include "engine/content/type_registry.h"
#include "monetization/utils/utility.h"

namespace monetization {

namespace {
constexpr float kProbeInterval = 5.0f;
}

void InternetConnectivityChecker::OnCreate() { CheckInternet(); }

void InternetConnectivityChecker::OnStart() {
    nudge::Handle<InternetConnectivityChecker> self(this);
    InvokeRepeating(
        [self] {
            if (InternetConnectivityChecker* c = self.Get()) c->CheckInternet();
        },
        0.0f, kProbeInterval);
}

void InternetConnectivityChecker::CheckInternet() {
    // A routine of an object that is not yet active would not run; the probe then waits for
    // the first repeating call.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(Utility::checkInternetConnection([](bool ok) { Utility::SetIsInternetConnected(ok); }));
}

void InternetConnectivityChecker::Describe(nudge::TypeBuilder<InternetConnectivityChecker>& t) {
    t.Operation("CheckInternet", &InternetConnectivityChecker::CheckInternet);
}

NUDGE_REGISTER_COMPONENT(InternetConnectivityChecker)

} // namespace monetization
