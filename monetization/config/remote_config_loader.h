#pragma once
// The three ways configuration values move: fetched values into the preference store (under the
// A/B group rule), offline defaults into an empty store, and the store into the RemoteConfig
// record, with the summary log of what the record now holds.

#include <string>

#include "monetization/config/remote_config_service.h"

namespace monetization {

/// Static transformations between the configuration service, the preference store and the
/// RemoteConfig record. Main thread only.
class RemoteConfigLoader {
public:
    /// The defaults registered with the service, in registration order.
    static ConfigDefaults DefaultsMap();
    /// Offline seeding: when "AssignLocalDefault" is absent, stores the marker and every
    /// offline default. Does nothing when the marker is present.
    static void AssignLocalDefaults();
    /// The group rule: apply when the service names "default", or when the stored group is
    /// neither "local_default" nor "default" (never stored included).
    static bool ShouldApplyFetchedRemoteConfig(const RemoteConfigService& service);
    /// Copies the activated service values into the store when the group rule says so, then
    /// LoadLocalConfigs().
    static void ApplyFirebaseFetchedData(const RemoteConfigService& service);
    /// Reads the store into the record, moves the first rate prompt to rateUsStartLevel and logs
    /// the summary. A key that was never stored reads as its offline default (nothing is
    /// written). A stored text that does not read stops the load there (fields before it keep
    /// their new values; later ones and the summary are left), with an error logged naming the
    /// key; the rate prompt's start still applies with the start level in effect. Returns whether
    /// the load went to its end.
    static bool LoadLocalConfigs();
    /// Moves GlobalPrefs.RateLevel up to rateUsStartLevel - 1 when it is below.
    static void RaiseRateLevelToItsStart();
    /// The summary text with its first rows (1 to 13) of what the record holds.
    static std::string Summary(int rows);
};

} // namespace monetization
