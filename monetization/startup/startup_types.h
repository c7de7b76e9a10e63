#pragma once
// Content registration of the start-up behaviours (loading scene, connectivity, ad countdown).

namespace monetization {

/// Registers LoadingViewController, LoadingTimeout, CheckInternet, InternetConnectivityChecker
/// and TimerCountDown with the content type registry.
void RegisterStartupTypes();

} // namespace monetization
