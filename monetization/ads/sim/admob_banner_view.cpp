/*
 * Simulates a banner of the direct ad SDK: the object holds the callbacks, while SimAdScreens
 * keeps the visible record under the id m_view. LoadAd answers later through SimScheduler, and a
 * load that succeeds on a visible banner is paid once. Show pays for a load that finished while
 * the banner was hidden. After Destroy the id is 0, and loads, shows and hides do nothing.
 */
#include "monetization/ads/sim/admob_banner_view.h"

#include <cmath>

#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_profile.h"
#include "monetization/ads/sim/sim_scheduler.h"

namespace monetization {

namespace {
const SimFormatProfile& Profile(AdFormat format) {
    const SimSdkProfile& p = SimProfile::Current().admob;
    return format == AdFormat::MREC ? p.mrec : p.banner;
}
} // namespace

std::shared_ptr<AdmobBannerView> AdmobBannerView::Create(const std::string& adUnitId, AdFormat format) {
    std::shared_ptr<AdmobBannerView> view(new AdmobBannerView(adUnitId, format));
    SimBannerView v;
    v.sdk = SimSdk::Admob;
    v.format = format;
    v.adUnit = adUnitId;
    v.width = format == AdFormat::MREC ? 300 : 320;
    v.height = format == AdFormat::MREC ? 250 : 50;
    v.visible = true;
    // The screen record holds only a weak reference, so it does not keep the banner alive and a
    // click after its release is ignored.
    std::weak_ptr<AdmobBannerView> weak = view;
    v.onClicked = [weak] {
        if (auto b = weak.lock()) b->Click();
    };
    view->m_view = SimAdScreens::AddBanner(std::move(v));
    return view;
}

AdmobBannerView::~AdmobBannerView() { Destroy(); }

void AdmobBannerView::LoadAd(const AdmobAdRequest& request) {
    if (!m_view) return;
    m_lastRequest = request;
    std::weak_ptr<AdmobBannerView> weak = weak_from_this();
    // The banner may be released or destroyed before the delay ends, so the id is checked again
    // and the record is looked up afresh in the callback.
    SimScheduler::After(Profile(m_format).loadSeconds, [weak] {
        auto self = weak.lock();
        if (!self || !self->m_view) return;
        SimBannerView* v = SimAdScreens::Banner(self->m_view);
        if (!AdmobSdk::Ready() || self->m_adUnit.empty() || !SimProfile::Chance(Profile(self->m_format).fillRate)) {
            if (v && v->loaded) {
                // A failed refresh also takes down the ad that was loaded before it.
                v->loaded = false;
                SimAdScreens::Touch();
            }
            if (self->OnBannerAdLoadFailed)
                self->OnBannerAdLoadFailed(self->m_adUnit.empty() ? "Code 1: invalid request" : "Code 3: no fill");
            return;
        }
        if (v) {
            v->loaded = true;
            SimAdScreens::Touch();
        }
        self->m_paidForLoad = false;
        if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        // Runs after the loaded callback, so a handler that hides the banner there puts off the
        // payment until Show.
        self->PayIfSeen();
    });
}

void AdmobBannerView::PayIfSeen() {
    SimBannerView* v = m_view ? SimAdScreens::Banner(m_view) : nullptr;
    if (!v || !v->loaded || !v->visible || m_paidForLoad) return;
    // Set before the callback, so a handler that calls Show does not get paid twice for one load.
    m_paidForLoad = true;
    // Revenue is turned into micro-units and rounded: 0.0012 becomes 1200.
    const AdmobAdValue value{int64_t(std::llround(Profile(m_format).revenue * 1000000.0)),
                             SimProfile::Current().currency};
    if (OnAdPaid) OnAdPaid(value);
}

void AdmobBannerView::Show() {
    if (SimBannerView* v = m_view ? SimAdScreens::Banner(m_view) : nullptr) {
        if (!v->visible) {
            v->visible = true;
            // Touch is called only when the visibility really changes.
            SimAdScreens::Touch();
        }
        PayIfSeen();
    }
}

void AdmobBannerView::Hide() {
    if (SimBannerView* v = m_view ? SimAdScreens::Banner(m_view) : nullptr) {
        if (v->visible) {
            v->visible = false;
            SimAdScreens::Touch();
        }
    }
}

bool AdmobBannerView::Visible() const {
    const SimBannerView* v = m_view ? SimAdScreens::Banner(m_view) : nullptr;
    return v && v->visible;
}

void AdmobBannerView::Destroy() {
    if (m_view) SimAdScreens::RemoveBanner(m_view);
    // Zeroing the id makes a second Destroy harmless, including the one from the destructor.
    m_view = 0;
}

void AdmobBannerView::Click() {
    if (OnAdClicked) OnAdClicked();
    // The advertiser's page opens over the game and the player comes back at once.
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
}

} // namespace monetization
