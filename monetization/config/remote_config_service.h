#pragma once
// The remote configuration service: registered defaults, a JSON document of key -> value fetched
// over HTTP(S) from the configured server, activation, the last fetch's information and values
// by key. The last activated document is kept in the data folder for later launches.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace monetization {

/// Result of the dependency check.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
/// Name of a status, e.g. "UnavailableMissing".
const char* DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus : int { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int { Invalid = 0, Throttled = 1, Error = 2 };

/// What the last fetch did. Times are milliseconds since 1970 (UTC); 0 = never.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTime = 0;
    int64_t fetchTime = 0;
};

/// Fetch settings.
struct ConfigSettings {
    int64_t fetchTimeoutInMilliseconds = 30000;
    /// A fetch sooner than this after the last successful one fails as throttled.
    int64_t minimumFetchIntervalInMilliseconds = 12 * 3600 * 1000;
};

/// How an asynchronous call ended.
struct TaskResult {
    bool IsCanceled = false;
    bool IsFaulted = false;
    std::string error; ///< the cause when faulted
};

/// A value by key: from the activated document, else the registered default, else empty.
struct ConfigValue {
    nlohmann::json value; ///< null when the key is unknown
    /// Text form: texts as they are, numbers in decimal, booleans "true" / "false", "" for none.
    std::string StringValue() const;
    /// As a 64-bit integer: whole numbers as they are, fractions cut, decimal texts parsed;
    /// anything else reads 0.
    int64_t LongValue() const;
};

/// Default map in registration order.
using ConfigDefaults = std::vector<std::pair<std::string, nlohmann::json>>;

/// The process's configuration service. Main thread only; every continuation runs on the main
/// thread (through the engine's main-thread queue, at the start of a frame).
class RemoteConfigService {
public:
    /// The service (reads the activated document of ServiceSettings::dataFolder on first use).
    static RemoteConfigService& DefaultInstance();

    /// Checks what the service needs (the web library with HTTP). done gets Available or why not.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// Makes every later check answer status (tests); Available undoes it.
    static void SimulateDependencyStatus(DependencyStatus status);

    void SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> done);
    void SetConfigSettingsAsync(ConfigSettings settings, std::function<void()> done);
    /// Fetches the document from ServiceSettings::configUrl off the main thread. A failure
    /// (no server set, refused, time-out, HTTP error, malformed document, throttled) is logged
    /// with its cause and leaves the activated values as they were.
    void FetchAsync(std::function<void(const TaskResult&)> done);
    /// Makes the fetched values current and keeps them in the data folder; done(true) when a
    /// fetched document was activated.
    void ActivateAsync(std::function<void(bool)> done);

    const ConfigInfo& Info() const { return m_info; }
    const ConfigSettings& Settings() const { return m_settings; }
    ConfigValue GetValue(const std::string& key) const;
    /// Values of the activated document (tests, tools).
    const nlohmann::json& Activated() const { return m_active; }

    /// File of the activated document in a data folder.
    static std::string ActivatedFile(const std::string& dataFolder);
    /// Forgets everything and reads the data folder again (tests).
    void Reset();

private:
    RemoteConfigService();
    void LoadActivated();
    void FinishFetch(uint64_t generation, const TaskResult& result, std::function<void(const TaskResult&)> done);
    void Fail(FetchFailureReason reason, std::string cause, std::function<void(const TaskResult&)> done);

    ConfigDefaults m_defaults;
    ConfigSettings m_settings;
    ConfigInfo m_info;
    nlohmann::json m_active = nlohmann::json::object();
    nlohmann::json m_fetched;
    int64_t m_fetchedTime = 0;
    int64_t m_lastSuccess = 0;
    uint64_t m_generation = 0;
};

} // namespace monetization
