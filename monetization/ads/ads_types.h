#pragma once
// Keeps the content registration of the ad manager in programs that load content files (the
// loading scene places it).

namespace monetization {

/// Registers the ad manager, the ad networks, the test panel, the countdown label and the
/// simulated SDKs' host; calling it twice is harmless.
void RegisterAdsTypes();

} // namespace monetization
