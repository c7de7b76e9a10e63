/*
 * Keeps what the simulated ads show in two process-wide lists: a stack of full-screen pages, whose
 * last entry is the one operated, and the banner views. Both lists take their ids from one
 * counter. Adding, closing or rewarding a page bumps the version through Touch, as do adding and
 * removing a banner, so whoever draws can tell when to redraw. Pump moves the top page along by
 * the ad clock.
 */
#include "monetization/ads/sim/sim_ad_screens.h"

#include "monetization/ads/ad_clock.h"
#include "monetization/ads/sim/sim_profile.h"

namespace monetization {

std::vector<SimFullScreenPage>& SimAdScreens::Pages() {
    static std::vector<SimFullScreenPage> pages;
    return pages;
}

std::vector<SimBannerView>& SimAdScreens::Views() {
    static std::vector<SimBannerView> views;
    return views;
}

int SimAdScreens::Show(SimFullScreenPage page) {
    page.id = ++s_next;
    page.shownAt = AdClock::Now();
    Pages().push_back(std::move(page));
    Touch();
    return s_next;
}

const SimFullScreenPage* SimAdScreens::Top() { return Pages().empty() ? nullptr : &Pages().back(); }

size_t SimAdScreens::PageCount() { return Pages().size(); }

bool SimAdScreens::CloseAvailable() {
    const SimFullScreenPage* p = Top();
    if (!p || !p->closes) return false;
    if (p->kind == SimPageKind::ConsentForm) return false;
    if (p->kind != SimPageKind::Ad || p->format == AdFormat::Rewarded) return true;
    return AdClock::Now() >= p->shownAt + p->closeAfter;
}

double SimAdScreens::SecondsLeft() {
    const SimFullScreenPage* p = Top();
    if (!p) return 0.0;
    double left = p->shownAt + p->closeAfter - AdClock::Now();
    return left > 0.0 ? left : 0.0;
}

// Takes the page off the stack before its callback runs, so onClosed may call Show and the new
// page simply becomes the top. The index must be valid; callers make sure a top page exists first.
void SimAdScreens::Close(size_t index, bool report) {
    auto& pages = Pages();
    SimFullScreenPage page = std::move(pages[index]);
    pages.erase(pages.begin() + long(index));
    Touch();
    if (report && page.onClosed) page.onClosed();
}

bool SimAdScreens::PressClose() {
    if (!CloseAvailable()) return false;
    Close(Pages().size() - 1, true);
    return true;
}

bool SimAdScreens::DismissStuck() {
    const SimFullScreenPage* p = Top();
    if (!p || p->closes) return false;
    Close(Pages().size() - 1, false);
    return true;
}

bool SimAdScreens::AnswerConsent(bool agreed) {
    const SimFullScreenPage* p = Top();
    if (!p || p->kind != SimPageKind::ConsentForm) return false;
    // Copied first, because Close removes the page that p points at.
    auto answer = p->onConsent;
    Close(Pages().size() - 1, false);
    if (answer) answer(agreed);
    return true;
}

void SimAdScreens::Pump() {
    auto& pages = Pages();
    if (pages.empty()) return;
    const double now = AdClock::Now();
    SimFullScreenPage& top = pages.back();
    const double viewer = SimProfile::Current().viewerClosesAfter;
    if (top.kind != SimPageKind::Ad) {
        // The simulated viewer also closes the SDK pages and agrees to the consent form.
        if (viewer < 0.0 || now < top.shownAt + viewer) return;
        if (top.kind == SimPageKind::ConsentForm)
            AnswerConsent(true);
        else
            PressClose();
        return;
    }
    const double due = top.shownAt + top.closeAfter;
    if (top.format == AdFormat::Rewarded && !top.rewardGranted && now >= due) {
        top.rewardGranted = true;
        Touch();
        // Called through a copy, since the handler may close this page or grow the vector and so
        // destroy the stored function while it runs. The flag is already set, so a nested Pump
        // cannot grant the reward twice.
        auto reward = top.onReward;
        if (reward) reward();
        return; // the reward handler may have changed the stack
    }
    // With closeAfter 5 and viewer 1, a rewarded ad grants from 5 s and closes from 6 s after it
    // was shown.
    if (viewer >= 0.0 && top.closes && now >= due + viewer) PressClose();
}

int SimAdScreens::AddBanner(SimBannerView view) {
    view.id = ++s_next;
    Views().push_back(std::move(view));
    Touch();
    return s_next;
}

// The pointer goes into the vector, so adding or removing a view can invalidate it. After changing
// a view through it, the caller must call Touch for the version to move.
SimBannerView* SimAdScreens::Banner(int id) {
    for (auto& v : Views())
        if (v.id == id) return &v;
    return nullptr;
}

void SimAdScreens::RemoveBanner(int id) {
    auto& v = Views();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].id == id) {
            v.erase(v.begin() + long(i));
            Touch();
            return;
        }
}

const std::vector<SimBannerView>& SimAdScreens::Banners() { return Views(); }

const SimBannerView* SimAdScreens::VisibleBanner(AdFormat format) {
    for (const auto& v : Views())
        if (v.format == format && v.loaded && v.visible) return &v;
    return nullptr;
}

void SimAdScreens::Clear() {
    Pages().clear();
    Views().clear();
    Touch();
}

} // namespace monetization
