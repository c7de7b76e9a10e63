#pragma once
// Keeps the content registration of the ad manager in programs that load content files (the
// loading scene places it).

namespace monetization {

/// Registers AdsManager; calling it twice is harmless.
void RegisterAdsTypes();

} // namespace monetization
