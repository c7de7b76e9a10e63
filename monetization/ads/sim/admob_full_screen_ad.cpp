/*
 * Carries one ad through load, show and close, with the simulation profile deciding delays, fill,
 * failures and pay. Load answers through the scheduler with either a new ad or an error text. Show
 * puts up a page at once and raises the opened and paid events in a later update. An ad can be
 * shown successfully once, so another show needs another Load. While the page is up its callbacks
 * own the ad, whereas the queued events hold it only weakly.
 */
#include "monetization/ads/sim/admob_full_screen_ad.h"

#include <cmath>

#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"
#include "monetization/ads/sim/sim_scheduler.h"

namespace monetization {

namespace {

const SimFormatProfile& FormatProfile(AdFormat format) {
    const SimSdkProfile& p = SimProfile::Current().admob;
    switch (format) {
        case AdFormat::Rewarded: return p.rewarded;
        case AdFormat::AppOpen: return p.appOpen;
        case AdFormat::Banner: return p.banner;
        case AdFormat::MREC: return p.mrec;
        case AdFormat::Interstitial: break;
    }
    return p.interstitial;
}

AdmobAdValue PaidValue(const SimFormatProfile& f) {
    // Revenue becomes a whole number of millionths: 0.0125 gives 12500. Rounding keeps a product
    // that lands just under a whole number from losing one.
    return {int64_t(std::llround(f.revenue * 1000000.0)), SimProfile::Current().currency};
}

int& Serial() {
    static int serial = 0;
    return serial;
}

} // namespace

void AdmobFullScreenAd::Load(AdFormat format, const std::string& adUnitId, const AdmobAdRequest&, LoadCallback cb) {
    const SimFormatProfile& f = FormatProfile(format);
    SimScheduler::After(f.loadSeconds, [format, adUnitId, cb = std::move(cb)] {
        // The checks below run once the load time is over, so an SDK that becomes ready during the
        // wait still counts. The texts are static, so the pointers handed out stay valid after
        // this callback.
        static const std::string kNotStarted = "Code 0: the SDK has not been initialized";
        static const std::string kBadUnit = "Code 1: invalid request: missing ad unit id";
        static const std::string kNoFill = "Code 3: no fill";
        if (!cb) return;
        if (!AdmobSdk::Ready()) return cb(nullptr, &kNotStarted);
        if (adUnitId.empty()) return cb(nullptr, &kBadUnit);
        if (!SimProfile::Chance(FormatProfile(format).fillRate)) return cb(nullptr, &kNoFill);
        std::shared_ptr<AdmobFullScreenAd> ad(new AdmobFullScreenAd(format, adUnitId));
        ad->m_serial = ++Serial();
        cb(ad, nullptr);
    });
}

std::string AdmobFullScreenAd::GetResponseInfo() const {
    return "SimulatedAdapter response #" + std::to_string(m_serial) + " for " + m_adUnit;
}

void AdmobFullScreenAd::Show(std::function<void()> onReward) {
    std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
    const SimFormatProfile& f = FormatProfile(m_format);
    // An ad already shown fails without drawing a chance. A chance failure leaves m_shown false,
    // so the same ad can be tried again.
    if (m_shown || SimProfile::Chance(f.showFailureRate)) {
        const std::string error = m_shown ? "Code 4: the ad has already been shown" : "Code 2: the ad failed to show";
        SimScheduler::NextUpdate([weak, error] {
            if (auto ad = weak.lock())
                if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
        });
        return;
    }
    m_shown = true;
    SimFullScreenPage page;
    page.sdk = SimSdk::Admob;
    page.format = m_format;
    page.adUnit = m_adUnit;
    page.closeAfter = f.closeAfterSeconds;
    page.closes = f.closes;
    // The page holds the ad: a shown ad lives until it is closed, as on a device.
    std::shared_ptr<AdmobFullScreenAd> self = shared_from_this();
    page.onReward = [self, onReward = std::move(onReward)] {
        if (onReward) onReward();
    };
    page.onClosed = [self] {
        if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
    };
    SimAdScreens::Show(std::move(page));
    const AdmobAdValue value = PaidValue(f);
    // The caller returns from Show before these events come, and opened precedes paid. The value
    // was fixed at the show, so a later profile change does not alter it.
    SimScheduler::NextUpdate([weak, value] {
        auto ad = weak.lock();
        if (!ad) return;
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
        if (ad->OnAdPaid) ad->OnAdPaid(value);
    });
}

} // namespace monetization
