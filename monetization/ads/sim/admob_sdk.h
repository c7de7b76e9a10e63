#pragma once
// Our simulation of the direct ad SDK and its consent module, driven by the simulation profile:
// start-up with a completion, request configuration, deferral to the next update, the ad
// inspector, and the consent information, form load and form show. Main thread only; every
// answer arrives in a later pump of the scheduler.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace monetization {

/// An ad request: network extras such as "collapsible" = "bottom".
struct AdmobAdRequest {
    std::map<std::string, std::string> extras;
};

/// Consent request parameters with their debug settings.
struct AdmobConsentRequest {
    /// "EEA", "NotEEA" or "Disabled".
    std::string debugGeography = "Disabled";
    std::vector<std::string> testDeviceHashedIds;
};

/// A loaded consent form.
struct AdmobConsentForm {
    int id = 0;
};

class AdmobSdk {
public:
    using ErrorCallback = std::function<void(const std::string* error)>; ///< error nullptr: none

    static void SetRaiseAdEventsOnMainThread(bool on) { s_mainThreadEvents = on; }
    static bool RaisesAdEventsOnMainThread() { return s_mainThreadEvents; }
    /// Starts the SDK; onComplete after the profile's start time (never when it fails to start).
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized() { return s_initialized; }
    static void SetRequestConfiguration(std::vector<std::string> testDeviceIds);
    static const std::vector<std::string>& TestDeviceIds() { return s_testDevices; }
    /// Runs fn in the SDK's next main-thread update.
    static void RunOnNextUpdate(std::function<void()> fn);
    /// Opens the ad inspector page; onClosed when the player closes it.
    static void OpenAdInspector(ErrorCallback onClosed);

    // --- consent module ---
    static void UpdateConsentInfo(const AdmobConsentRequest& request, ErrorCallback onUpdated);
    /// "Unknown" until an update, then the profile's status ("Required", "NotRequired", "Obtained").
    static std::string ConsentStatus() { return s_consentStatus; }
    static bool IsConsentFormAvailable();
    static void LoadConsentForm(std::function<void(std::optional<AdmobConsentForm> form, const std::string* error)> cb);
    /// Shows the form page; onDismissed when the player answers it.
    static void ShowConsentForm(const AdmobConsentForm& form, ErrorCallback onDismissed);
    /// The request of the last consent update (tests look at its debug settings).
    static const AdmobConsentRequest& LastConsentRequest() { return s_lastConsentRequest; }

    /// Whether a full-screen format may load: the SDK has started.
    static bool Ready() { return s_initialized; }
    /// Back to a fresh process (tests).
    static void Reset();

private:
    static inline bool s_mainThreadEvents = false;
    static inline bool s_initialized = false;
    static inline bool s_consentUpdated = false;
    static inline std::string s_consentStatus = "Unknown";
    static inline std::vector<std::string> s_testDevices;
    static inline AdmobConsentRequest s_lastConsentRequest;
    static inline int s_generation = 0;
};

} // namespace monetization
