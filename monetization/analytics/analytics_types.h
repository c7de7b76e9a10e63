#pragma once
// Registers the analytics behaviours with the content registry.

namespace monetization {
void RegisterAnalyticsTypes();
}
