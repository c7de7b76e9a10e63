#pragma once
// Where the game's services reach out to and keep their files: the configuration server, the
// reachability probe page and the data folder. Set from the settings file and the command line.

#include <cstdint>
#include <string>

namespace monetization {

/// Process-wide service settings. Main thread only. Empty addresses mean "none": the
/// configuration service works offline and the web probe reports no connection, contacting
/// nothing.
struct ServiceSettings {
    /// Address of the configuration document (http or https); "" = none.
    static inline std::string configUrl;
    /// Page the connectivity probe GETs; "" = none.
    static inline std::string probeUrl;
    /// Time-out of one probe in milliseconds.
    static inline int64_t probeTimeoutMs = 5000;
    /// Folder of the player's files (activated configuration, crash file); "" = keep nothing.
    static inline std::string dataFolder;
    /// When above 0, replaces every fetch time-out the game sets (tests of slow servers).
    static inline int64_t fetchTimeoutOverrideMs = 0;
    /// Simulation profile of the ad SDKs: a JSON file (relative paths from the data folder) or
    /// the name of a profile in content/ads/ ("flaky"); "" = the default profile.
    static inline std::string adProfile;
    /// Network of the ad manager's primary slot: "max" (default) or "editor".
    static inline std::string adNetwork;

    /// Name of the settings file in the data folder.
    static constexpr const char* kFileName = "settings.json";

    /// Reads a settings file: a JSON object with any of "configUrl", "probeUrl", "adProfile",
    /// "adNetwork" (texts) and "probeTimeoutMs" (a whole number). A missing file is no error. Returns false with error
    /// naming the file and the place when the file is not such an object; nothing is changed
    /// then.
    static bool LoadFile(const std::string& path, std::string& error);
    /// Back to the start values (tests).
    static void Reset();
};

} // namespace monetization
