/*
 * Drives the loading scene through a chain of asynchronous callbacks: dependency check,
 * registration of defaults, settings, fetch and activation. The bar starts together with the fetch
 * and does not wait for it, so the scene change follows the bar while the configuration arrives on
 * its own. Callbacks hold a handle to the controller and look it up again on each use, since the
 * object can be destroyed while a request is running. Paths that never start the bar leave the
 * scene change to the LoadingTimeout watchdog.
 */
#include "monetization/startup/loading_view_controller.h"

#include <ctime>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/config/remote_config_loader.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/startup/crash_reporter.h"
#include "monetization/utils/utility.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

namespace {

using Self = nudge::Handle<LoadingViewController>;

constexpr int64_t kFetchTimeoutMs = 5000;
constexpr int64_t kMinimumFetchIntervalMs = 0;
constexpr float kReportDelay = 0.5f;

RemoteConfigService& Service() { return RemoteConfigService::DefaultInstance(); }

} // namespace

void LoadingViewController::OnCreate() {
    firebaseInitialized = false;
    fetchFirbaseCompleted = false;
}

void LoadingViewController::OnStart() {
    timeoutCounter = 0.0f;
    SetHint("正在检查服务…");
    Self self(this);
    // Any status other than Available ends the chain here: crash reporting stays off, no
    // configuration is loaded and no bar starts.
    RemoteConfigService::CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            nudge::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                              DependencyStatusName(status));
            if (LoadingViewController* c = self.Get()) c->SetHint("服务不可用，正在使用默认设置…");
            return;
        }
        CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
        if (LoadingViewController* c = self.Get()) c->InitializeRemoteConfig();
    });
}

// Ends the bar animation together with the controller that its callbacks serve.
void LoadingViewController::OnDestroy() { m_barTween.Kill(); }

void LoadingViewController::SetHint(const std::string& text) {
    if (nudge::Text* t = loadingHint.Get()) t->SetText(text);
}

// Online, this returns right after the request and DefaultsRegistered carries on from the
// callback. Offline, everything happens before it returns, and no bar is started.
void LoadingViewController::InitializeRemoteConfig() {
    ConfigDefaults defaults = RemoteConfigLoader::DefaultsMap();
    if (Utility::IsInternetAvailable()) {
        SetHint("正在连接配置服务…");
        Self self(this);
        Service().SetDefaultsAsync(std::move(defaults), [self] {
            if (LoadingViewController* c = self.Get()) c->DefaultsRegistered();
        });
        return;
    }
    SetHint("没有网络，使用本机保存的设置…");
    // Must come before the load, which on a first offline run would otherwise find no stored
    // values to read.
    RemoteConfigLoader::AssignLocalDefaults();
    RemoteConfigLoader::LoadLocalConfigs();
}

void LoadingViewController::DefaultsRegistered() {
    nudge::Log::Info("RemoteConfig configured and ready!");
    firebaseInitialized = true;
    SetHint("正在获取最新配置…");
    // Starts the bar before the fetch is requested; a slow fetch therefore cannot hold the bar
    // back, and its result may arrive after the bar is full.
    UpdateServerProgress(1.0f, false);
    Self self(this);
    ConfigSettings settings;
    settings.fetchTimeoutInMilliseconds = kFetchTimeoutMs;
    settings.minimumFetchIntervalInMilliseconds = kMinimumFetchIntervalMs;
    // The fetch is issued from the completion of the settings call, so that the 5000 ms timeout is
    // in place before the request starts. FetchComplete receives the handle even if it has become
    // empty.
    Service().SetConfigSettingsAsync(
        settings, [self] { Service().FetchAsync([self](const TaskResult& task) { FetchComplete(self, task); }); });
}

void LoadingViewController::FetchComplete(Self controller, const TaskResult& task) {
    if (task.IsCanceled)
        nudge::Log::Info("Fetch canceled.");
    else if (task.IsFaulted)
        nudge::Log::Info("Fetch encountered an error.");
    else
        nudge::Log::Info("Fetch completed successfully!");

    // The task flags above choose only a log line. What happens to the configuration is decided by
    // the status the service reports.
    const ConfigInfo& info = Service().Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Values are applied in the activation callback, not straight after the fetch. The
            // handle guards just the hint, so the values are applied even without a controller.
            Service().ActivateAsync([controller](bool) {
                nudge::Log::Info("Remote data loaded and ready (last fetch time " +
                                 DateTimeText(Service().Info().fetchTime) + ").");
                if (LoadingViewController* c = controller.Get()) c->SetHint("已获取最新配置");
                RemoteConfigLoader::ApplyFirebaseFetchedData(Service());
            });
            break;
        case LastFetchStatus::Failure:
            // The reason affects logging and, for Error, the initialized flag; whichever case
            // runs, the code after this switch falls back to the stored values.
            switch (info.lastFetchFailureReason) {
                case FetchFailureReason::Throttled:
                    nudge::Log::Info("Fetch throttled until " + DateTimeText(info.throttledEndTime));
                    break;
                case FetchFailureReason::Error:
                    nudge::Log::Info("Fetch failed for unknown reason");
                    if (LoadingViewController* c = controller.Get()) c->firebaseInitialized = true;
                    RemoteConfigLoader::LoadLocalConfigs();
                    break;
                default: break;
            }
            // A live controller goes through MetaFileSyncFailed, which also sets metaFileSynced.
            // Without one there is no flag to set, so the log line and the load are done here
            // directly.
            if (LoadingViewController* c = controller.Get()) {
                c->SetHint("使用本机保存的设置…");
                c->MetaFileSyncFailed();
            } else {
                nudge::Log::Info("MetaFileSyncFailed");
                RemoteConfigLoader::LoadLocalConfigs();
            }
            break;
        case LastFetchStatus::Pending: nudge::Log::Info("Latest Fetch call still pending."); break;
    }
}

// The old tween is killed first so that it cannot write over the reset. As m_bar is set to 0
// before start is read, the target equals progress: 1.0 gives a run from 0 to 1.
void LoadingViewController::UpdateServerProgress(float progress, bool instant) {
    m_barTween.Kill();
    m_bar = 0.0f;
    if (nudge::Image* bar = LoadingBarFill.Get()) bar->SetFillAmount(0.0f);
    Self self(this);
    auto set = [self](float v) {
        LoadingViewController* c = self.Get();
        if (!c) return;
        c->m_bar = v;
        if (nudge::Image* bar = c->LoadingBarFill.Get()) bar->SetFillAmount(v);
    };
    // The instant path creates no tween, so neither AppOpenCheck nor BarCompleted runs and the
    // scene does not change.
    if (instant) {
        set(progress);
        return;
    }
    float start = m_bar;
    // Advertising time is counted from this tween's update callback, so it advances only while the
    // bar is moving.
    m_barTween = nudge::Tween::TweenFloat(
                     nudge::TweenTarget(&GetObject()), [self] { return self ? self->m_bar : 0.0f; }, set,
                     start + progress, kBarSeconds)
                     .SetEase(nudge::Ease::InOutSine)
                     .OnUpdate([self] {
                         if (LoadingViewController* c = self.Get()) c->AppOpenCheck();
                     })
                     .OnComplete([self] {
                         if (LoadingViewController* c = self.Get()) c->BarCompleted();
                     });
}

// Runs on each bar update. With the default appOpenTimeOut of 5 s and an 8 s bar, the condition
// can first hold with about 3 s left.
void LoadingViewController::AppOpenCheck() {
    if (hasShownAppOpenAd) return;
    appOpenTimeCounter += nudge::Time::DeltaTime();
    // The key is written only in BarCompleted, so it is still missing while the very first bar
    // fills and no ad is requested then.
    if (appOpenTimeCounter >= appOpenTimeOut && nudge::Prefs::HasKey(AppOpenFirstSessionKey) &&
        nudge::Prefs::GetString(AppOpenFirstSessionKey) == "true") {
        // Set before the manager is looked up, so there is one attempt per controller even if no
        // AdsManager exists.
        hasShownAppOpenAd = true;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowAppOpenAd();
    }
}

void LoadingViewController::BarCompleted() {
    // An existing value is kept, whatever it is; AppOpenCheck accepts only "true".
    if (!nudge::Prefs::HasKey(AppOpenFirstSessionKey)) nudge::Prefs::SetString(AppOpenFirstSessionKey, "true");
    SetHint("正在进入游戏…");
    // The callback captures nothing and uses only static calls, so it does not depend on the
    // controller's state.
    nudge::Tween::DelayedCall(
        kReportDelay,
        [] {
            nudge::Log::Info("--->SQ");
            ReportLaunch();
            if (nudge::Engine::HasCurrent()) nudge::Engine::Current().LoadScene(1);
        },
        true)
        .SetTarget(nudge::TweenTarget(&GetObject()));
}

// Static so that the delayed callbacks of BarCompleted and SetRAM can call it without a
// controller.
void LoadingViewController::ReportLaunch() {
    AnalyticsManager::LogFirstLaunchEvent();
    AnalyticsManager::LogSessionStartEvent();
    AnalyticsManager::SetUserPropertiesEvent(vandrel::tools::GlobalPrefs::CurrentLevel() + 1);
}

// This and the following wrappers give the static loader functions a member form; Describe can
// then register several of them as operations.
bool LoadingViewController::ShouldApplyFetchedRemoteConfig() {
    return RemoteConfigLoader::ShouldApplyFetchedRemoteConfig(Service());
}

void LoadingViewController::ApplyFirebaseFetchedData() { RemoteConfigLoader::ApplyFirebaseFetchedData(Service()); }

void LoadingViewController::LoadLocalConfigs() { RemoteConfigLoader::LoadLocalConfigs(); }

void LoadingViewController::ApplySavedRemoteConfig() { LoadLocalConfigs(); }

void LoadingViewController::MetaFileSyncSuccessfull() {
    nudge::Log::Info("MetaFileSyncSuccessfull");
    // Set on success and on failure alike: the flag tells that the sync has ended, not how. Both
    // outcomes then load the stored values.
    metaFileSynced = true;
    LoadLocalConfigs();
}

void LoadingViewController::MetaFileSyncFailed() {
    nudge::Log::Info("MetaFileSyncFailed");
    metaFileSynced = true;
    LoadLocalConfigs();
}

// As with the meta file, both outcomes set the same flag, but here nothing is loaded.
void LoadingViewController::LanguageFileSyncSuccessfull() { languageFileSynced = true; }

void LoadingViewController::LanguageFileSyncFailed() { languageFileSynced = true; }

// "2048" sets the threshold to 2048 and schedules the next scene. Empty text, "-" or "1.5" is
// logged as an error and returns early, leaving threshold and scene unchanged.
void LoadingViewController::SetRAM() {
    std::string text = inputField ? inputField->GetText() : std::string();
    int v = 0;
    try {
        // A plain decimal integer: no blank text, no fraction.
        if (text.empty() || text == "-" || text.find('.') != std::string::npos) throw FormatError(text);
        v = Utility::ToInt(text);
    } catch (const std::exception&) {
        nudge::Log::Error("RAM: \"" + text + "\" is not a whole number of megabytes");
        return;
    }
    nudge::Log::Info("RAM " + std::to_string(v));
    if (AdsManager* ads = AdsManager::Instance()) ads->AdShow_MemoryThershold = v;
    nudge::Tween::DelayedCall(
        kReportDelay,
        [] {
            ReportLaunch();
            if (nudge::Engine::HasCurrent()) {
                nudge::Engine& e = nudge::Engine::Current();
                // Relative to the active scene, unlike BarCompleted, which loads index 1: from
                // scene 0 both lead to scene 1.
                e.LoadScene(e.ActiveSceneIndex() + 1);
            }
        },
        true)
        .SetTarget(nudge::TweenTarget(&GetObject()));
}

std::string LoadingViewController::DateTimeText(int64_t ms) {
    // Integer division drops the milliseconds: 1500 becomes 1 and prints as "1970-01-01 00:00:01
    // UTC".
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // A four-digit year needs 23 characters plus the terminator, so 40 bytes leave room.
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Registers the scene references, the ad delay and the operations by name; run-time state such as
// m_bar and the counters is left out.
void LoadingViewController::Describe(nudge::TypeBuilder<LoadingViewController>& t) {
    t.Field("LoadingBarFill", &LoadingViewController::LoadingBarFill);
    t.Field("appOpenTimeOut", &LoadingViewController::appOpenTimeOut);
    t.Field("inputField", &LoadingViewController::inputField);
    t.Field("loadingHint", &LoadingViewController::loadingHint);
    t.Operation("InitializeRemoteConfig", &LoadingViewController::InitializeRemoteConfig);
    t.Operation("ApplyFirebaseFetchedData", &LoadingViewController::ApplyFirebaseFetchedData);
    t.Operation("LoadLocalConfigs", &LoadingViewController::LoadLocalConfigs);
    t.Operation("ApplySavedRemoteConfig", &LoadingViewController::ApplySavedRemoteConfig);
    t.Operation("MetaFileSyncSuccessfull", &LoadingViewController::MetaFileSyncSuccessfull);
    t.Operation("MetaFileSyncFailed", &LoadingViewController::MetaFileSyncFailed);
    t.Operation("LanguageFileSyncSuccessfull", &LoadingViewController::LanguageFileSyncSuccessfull);
    t.Operation("LanguageFileSyncFailed", &LoadingViewController::LanguageFileSyncFailed);
    t.Operation("SetRAM", &LoadingViewController::SetRAM);
}

NUDGE_REGISTER_COMPONENT(LoadingViewController)

} // namespace monetization
