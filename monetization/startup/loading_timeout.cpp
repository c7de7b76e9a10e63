/*
 * Adds up unscaled frame time in OnUpdate until it reaches TIME_OUT, then calls Fire once. Fire
 * adjusts the stored rate level at once, and half a second later sends the launch analytics and
 * loads scene 1, first filling its bar if there is one.
 */
#include "monetization/startup/loading_timeout.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "monetization/analytics/analytics_manager.h"
#include "monetization/config/remote_config.h"
#include "monetization/config/remote_config_loader.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

namespace {
constexpr float kReportDelay = 0.5f;
constexpr float kBarSeconds = 0.5f;
constexpr int kSummaryRows = 8;

void LoadGameScene() {
    if (nudge::Engine::HasCurrent()) nudge::Engine::Current().LoadScene(1);
}
} // namespace

void LoadingTimeout::OnUpdate() {
    if (isTimeOut) return;
    timeoutCounter += nudge::Time::UnscaledDeltaTime();
    if (timeoutCounter >= TIME_OUT) Fire();
}

void LoadingTimeout::Fire() {
    using vandrel::tools::GlobalPrefs;
    nudge::Log::Info(">>> Loading timeout, loading default values");
    // Closes the guard in OnUpdate; without it, each later frame would schedule another launch
    // report and scene load.
    isTimeOut = true;
    nudge::Log::Info(RemoteConfigLoader::Summary(kSummaryRows));
    // Only ever raises the stored level. With a start level of 5, a stored 2 becomes 4 because 2 +
    // 1 < 5, while a stored 4 is left alone.
    if (GlobalPrefs::RateLevel() + 1 < RemoteConfig::rateUsStartLevel)
        GlobalPrefs::SetRateLevel(RemoteConfig::rateUsStartLevel - 1);
    nudge::Handle<LoadingTimeout> self(this);
    nudge::Tween::DelayedCall(
        kReportDelay,
        [self] {
            AnalyticsManager::LogFirstLaunchEvent();
            AnalyticsManager::LogSessionStartEvent();
            AnalyticsManager::SetUserPropertiesEvent(GlobalPrefs::CurrentLevel() + 1);
            // The component may be gone when the delay ends, so the handle is tested first; with
            // no component or no bar the scene loads directly.
            nudge::Image* bar = self ? self->slider.Get() : nullptr;
            if (!bar) {
                LoadGameScene();
                return;
            }
            nudge::UiTweens::FillAmount(*bar, 1.0f, kBarSeconds).SetUpdate(true).OnComplete(LoadGameScene);
        },
        true)
        .SetTarget(nudge::TweenTarget(&GetObject()));
}

void LoadingTimeout::Describe(nudge::TypeBuilder<LoadingTimeout>& t) {
    t.Field("slider", &LoadingTimeout::slider);
    t.Field("TIME_OUT", &LoadingTimeout::TIME_OUT);
}

NUDGE_REGISTER_COMPONENT(LoadingTimeout)

} // namespace monetization
