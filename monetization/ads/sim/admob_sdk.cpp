/*
 * Imitates SDK start-up and the consent steps with static state and delayed answers taken from the
 * simulation profile. Consent runs from UpdateConsentInfo through LoadConsentForm to
 * ShowConsentForm, since a form counts as available only after a successful update. The delayed
 * start-up and consent answers capture s_generation and drop themselves once Reset has raised it.
 * Errors reach the callbacks as string pointers, with null for success.
 */
#include "monetization/ads/sim/admob_sdk.h"

#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"
#include "monetization/ads/sim/sim_scheduler.h"

namespace monetization {

namespace {
// Callbacks get the addresses of these strings, so they live at namespace scope and not inside a
// lambda.
const std::string kConsentUpdateError = "Consent information update failed (simulated)";
const std::string kFormLoadError = "Consent form could not be loaded (simulated)";
const std::string kDismissError = "Consent form dismissed with an error (simulated)";
} // namespace

void AdmobSdk::Initialize(std::function<void()> onComplete) {
    const SimSdkProfile& p = SimProfile::Current().admob;
    if (!p.initSuccess) return; // a start that never completes: no ad ever loads
    const int generation = s_generation;
    SimScheduler::After(p.initSeconds, [generation, onComplete = std::move(onComplete)] {
        if (generation != s_generation) return;
        // Set before onComplete runs, so the callback already finds the SDK ready.
        s_initialized = true;
        if (onComplete) onComplete();
    });
}

void AdmobSdk::SetRequestConfiguration(std::vector<std::string> testDeviceIds) {
    s_testDevices = std::move(testDeviceIds);
}

void AdmobSdk::RunOnNextUpdate(std::function<void()> fn) { SimScheduler::NextUpdate(std::move(fn)); }

void AdmobSdk::OpenAdInspector(ErrorCallback onClosed) {
    SimFullScreenPage page;
    page.kind = SimPageKind::AdInspector;
    page.onClosed = [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(nullptr);
    };
    SimAdScreens::Show(std::move(page));
}

void AdmobSdk::UpdateConsentInfo(const AdmobConsentRequest& request, ErrorCallback onUpdated) {
    // Stored at once, even when the update later fails.
    s_lastConsentRequest = request;
    const int generation = s_generation;
    SimScheduler::After(0.2, [generation, onUpdated = std::move(onUpdated)] {
        if (generation != s_generation) return;
        const SimConsentProfile& c = SimProfile::Current().consent;
        // A failed update leaves the status and s_consentUpdated as they were, so an earlier
        // success still counts.
        if (c.updateError) {
            if (onUpdated) onUpdated(&kConsentUpdateError);
            return;
        }
        s_consentUpdated = true;
        s_consentStatus = c.status;
        if (onUpdated) onUpdated(nullptr);
    });
}

bool AdmobSdk::IsConsentFormAvailable() { return s_consentUpdated && SimProfile::Current().consent.formAvailable; }

void AdmobSdk::LoadConsentForm(std::function<void(std::optional<AdmobConsentForm>, const std::string*)> cb) {
    const int generation = s_generation;
    SimScheduler::After(0.2, [generation, cb = std::move(cb)] {
        if (generation != s_generation || !cb) return;
        // Availability is checked after the delay, so an update that finishes during the wait is
        // enough.
        if (SimProfile::Current().consent.formLoadError || !IsConsentFormAvailable()) {
            cb(std::nullopt, &kFormLoadError);
            return;
        }
        cb(AdmobConsentForm{1}, nullptr);
    });
}

void AdmobSdk::ShowConsentForm(const AdmobConsentForm&, ErrorCallback onDismissed) {
    SimFullScreenPage page;
    page.kind = SimPageKind::ConsentForm;
    page.closes = false;
    const int generation = s_generation;
    // The player's choice is not used: either answer leads to statusAfterForm, or to the dismiss
    // error with the status unchanged.
    page.onConsent = [generation, onDismissed = std::move(onDismissed)](bool) {
        if (generation != s_generation) return;
        const SimConsentProfile& c = SimProfile::Current().consent;
        if (c.dismissError) {
            if (onDismissed) onDismissed(&kDismissError);
            return;
        }
        s_consentStatus = c.statusAfterForm;
        if (onDismissed) onDismissed(nullptr);
    };
    SimAdScreens::Show(std::move(page));
}

void AdmobSdk::Reset() {
    // Answers still waiting hold the old number: one queued under 3 finds 4 and returns without
    // touching the state cleared here.
    ++s_generation;
    s_mainThreadEvents = false;
    s_initialized = false;
    s_consentUpdated = false;
    s_consentStatus = "Unknown";
    s_testDevices.clear();
    s_lastConsentRequest = {};
}

} // namespace monetization
