#pragma once
// The loading scene's normal path: brings the configuration service up, registers the defaults,
// fetches and activates the remote values into the configuration record (or falls back to the
// stored ones), fills the 8-second loading bar, may ask for an app-open ad, reports the launch and
// loads the game scene.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"

namespace nudge {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace monetization {

struct TaskResult;

class LoadingViewController : public nudge::Behaviour {
public:
    /// The service's default group name, and the group of a device that only ever ran offline.
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* LOCAL_DEFAULT = "local_default";
    /// Preference key written with "true" when the loading bar first completes.
    static constexpr const char* AppOpenFirstSessionKey = "AppOpenFirstSessionKey";
    /// Length of the loading bar in seconds.
    static constexpr float kBarSeconds = 8.0f;

    /// The defaults are registered with the service (also set when a fetch fails with an error).
    bool firebaseInitialized = false;
    bool fetchFirbaseCompleted = false;
    /// A fetch failed and the stored values were loaded.
    bool metaFileSynced = false;
    bool languageFileSynced = false;
    /// The loading bar.
    nudge::Handle<nudge::Image> LoadingBarFill;
    float timeoutCounter = 0.0f;
    /// Bar time after which the app-open ad may be shown.
    float appOpenTimeOut = 5.0f;
    float appOpenTimeCounter = 0.0f;
    bool hasShownAppOpenAd = false;
    /// Test input of the ad memory threshold (SetRAM reads its text).
    nudge::Handle<nudge::Text> inputField;
    /// The line under the bar that says what is being loaded.
    nudge::Handle<nudge::Text> loadingHint;

    /// Builds the defaults map; online: registers it and goes on to the fetch; offline: seeds the
    /// store (first time only) and loads the stored values.
    void InitializeRemoteConfig();
    /// Restarts the bar at 0 and fills it by progress over 8 s (at once when instant).
    void UpdateServerProgress(float progress, bool instant);
    bool ShouldApplyFetchedRemoteConfig();
    void ApplyFirebaseFetchedData();
    void LoadLocalConfigs();
    void ApplySavedRemoteConfig();
    void MetaFileSyncSuccessfull();
    void MetaFileSyncFailed();
    void LanguageFileSyncSuccessfull();
    void LanguageFileSyncFailed();
    /// Test operation: the ad memory threshold from inputField, then on to the next scene.
    void SetRAM();

    /// Continuation of a fetch. It also runs when the loading scene is already gone: the values
    /// then go into the running game.
    static void FetchComplete(nudge::Handle<LoadingViewController> controller, const TaskResult& task);
    /// A time in milliseconds since 1970 as "YYYY-MM-DD HH:MM:SS UTC".
    static std::string DateTimeText(int64_t ms);

    static void Describe(nudge::TypeBuilder<LoadingViewController>& t);
    const char* TypeName() const override { return "LoadingViewController"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void DefaultsRegistered();
    void AppOpenCheck();
    void BarCompleted();
    void SetHint(const std::string& text);
    static void ReportLaunch();

    float m_bar = 0.0f;
    nudge::TweenHandle m_barTween;
};

} // namespace monetization
