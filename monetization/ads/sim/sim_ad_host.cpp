/*
 * Draws the simulated banners and full-screen pages as one overlay canvas and pumps the simulation
 * that feeds them. Step runs the scheduler and SimAdScreens, rebuilds the overlay if the screens'
 * version has moved, then refreshes the countdown. The overlay is replaced as a whole and not
 * patched, so SimAdScreens holds the state and the host remembers only what it last drew. Page
 * buttons hand the player's presses back to SimAdScreens.
 */
#include "monetization/ads/sim/sim_ad_host.h"

#include <cmath>
#include <string>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "monetization/ads/sim/sim_ad_screens.h"
#include "monetization/ads/sim/sim_scheduler.h"

namespace monetization {

namespace {

using nudge::Color;
using nudge::Vec2;

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.92f};
constexpr Color kPanel{0.98f, 0.96f, 0.90f, 1.0f};
constexpr Color kTag{0.95f, 0.77f, 0.20f, 1.0f};
constexpr Color kInk{0.10f, 0.11f, 0.14f, 1.0f};
constexpr Color kMuted{0.38f, 0.40f, 0.46f, 1.0f};
constexpr Color kAccent{0.20f, 0.55f, 0.95f, 1.0f};
constexpr Color kBannerGrey{0.90f, 0.92f, 0.95f, 1.0f};

const char* SdkName(SimSdk sdk) { return sdk == SimSdk::Max ? "MAX" : "AdMob"; }

const char* FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "App open";
        case AdFormat::Banner: return "Banner";
        case AdFormat::MREC: return "Medium rectangle";
    }
    return "";
}

// Labels are not raycast targets, so a tap on the text of a banner reaches the button beneath it.
nudge::Text* Label(nudge::SceneObject& parent, const std::string& name, Vec2 size, Vec2 at, const std::string& text,
                   int fontSize, Color color) {
    nudge::Text* t = nudge::UiFactory::CreateText(parent, name, size, text, fontSize, color);
    t->GetRectTransform()->SetAnchoredPosition(at);
    t->SetRaycastTarget(false);
    return t;
}

nudge::Button* Press(nudge::SceneObject& parent, const std::string& name, Vec2 size, Vec2 at, const std::string& text,
                     std::function<void()> fn, Color color) {
    nudge::Button* b = nudge::UiFactory::CreateButton(parent, name, size, text, std::move(fn), color);
    b->GetObject().GetComponent<nudge::RectTransform>()->SetAnchoredPosition(at);
    return b;
}

} // namespace

// The reserved insets belong to the global Screen, not to this object, so they have to be given
// back here or the game would keep the empty strip.
void SimAdHost::OnDestroy() {
    if (nudge::SceneObject* o = m_overlay.Get()) o->Destroy();
    nudge::Screen::SetReservedInsets({});
}

// Heights add up because the views are stacked: a banner 50 high and a rectangle 250 high, both
// visible, need 300.
float SimAdHost::BannerRoom() {
    float room = 0.0f;
    for (AdFormat f : {AdFormat::Banner, AdFormat::MREC})
        if (const SimBannerView* v = SimAdScreens::VisibleBanner(f)) room += float(v->height);
    return room;
}

// The order matters: callbacks run by the two pumps can change the screens, and checking the
// version after them draws those changes in the same step.
void SimAdHost::Step() {
    SimScheduler::Pump();
    SimAdScreens::Pump();
    if (m_version != SimAdScreens::Version()) Rebuild();
    RefreshCountdown();
}

void SimAdHost::RefreshCountdown() {
    const SimFullScreenPage* top = SimAdScreens::Top();
    if (!top || top->kind != SimPageKind::Ad) return;
    const double left = SimAdScreens::SecondsLeft();
    // Rounded up, so 2.3 seconds left reads as 3 and the count does not reach 0 while time
    // remains.
    const int secs = int(std::ceil(left));
    const bool closable = SimAdScreens::CloseAvailable();
    // Time alone can make a button due without a version change, so the state drawn last is
    // compared here. Rewarded pages are left out because their buttons depend on rewardGranted and
    // closes, not on the timer.
    if (top->format != AdFormat::Rewarded && (closable != m_shownCloseAvailable || (left <= 0.0) != m_shownDue)) {
        Rebuild(); // the close (or dismiss) button appears
        return;
    }
    // The text is written only when the whole second changes, not in each step.
    if (secs == m_shownSeconds) return;
    m_shownSeconds = secs;
    nudge::Text* t = m_countdown.Get();
    if (!t) return;
    // No branch writes once a page that is not rewarded can be closed, so its countdown label
    // stays blank beside the close button.
    if (top->format == AdFormat::Rewarded)
        t->SetText(top->rewardGranted ? "Reward granted" : "Reward in " + std::to_string(secs) + " s");
    else if (!closable)
        t->SetText(top->closes ? "Close in " + std::to_string(secs) + " s" : "This test ad never closes");
}

void SimAdHost::Rebuild() {
    // Recorded before drawing, so a change made to the screens while the overlay is built still
    // triggers another rebuild.
    m_version = SimAdScreens::Version();
    // Forgets the last second drawn, so RefreshCountdown fills the new label, which starts empty.
    m_shownSeconds = -1;
    m_countdown.Reset();
    // Removed immediately, so the old overlay does not overlap with the new one.
    if (nudge::SceneObject* o = m_overlay.Get()) o->DestroyImmediate();
    m_overlay.Reset();
    // The game's interface keeps clear of the views at the bottom, and takes the room back
    // when they go.
    nudge::ScreenInsets reserved;
    // Set before the early return below, so the room goes back to 0 when the last banner
    // disappears.
    reserved.bottom = BannerRoom();
    nudge::Screen::SetReservedInsets(reserved);
    const bool anyBanner = SimAdScreens::VisibleBanner(AdFormat::Banner) || SimAdScreens::VisibleBanner(AdFormat::MREC);
    if (!SimAdScreens::Top() && !anyBanner) return;
    nudge::Canvas* canvas = nudge::UiFactory::CreateCanvas(GetObject().GetEngine(), "TestAdOverlay", kSortingOrder);
    nudge::SceneObject& root = canvas->GetObject();
    root.SetParent(&GetObject(), false);
    m_overlay = &root;
    BuildBanners(root);
    if (SimAdScreens::Top()) BuildPage(root);
    // Remembers which button state was drawn; RefreshCountdown compares against these two values
    // to find out when a button has become due.
    m_shownCloseAvailable = SimAdScreens::CloseAvailable();
    m_shownDue = SimAdScreens::SecondsLeft() <= 0.0;
}

void SimAdHost::BuildBanners(nudge::SceneObject& root) {
    // Views sit at the bottom of the safe area, clear of the home indicator.
    float bottom = nudge::Screen::SafeInsets().bottom;
    // Views stack upwards in this order. With a bottom inset of 34 and a banner 50 high, the
    // banner sits at 34 and the rectangle at 84.
    for (AdFormat f : {AdFormat::Banner, AdFormat::MREC}) {
        const SimBannerView* v = SimAdScreens::VisibleBanner(f);
        if (!v) continue;
        const Vec2 size{float(v->width), float(v->height)};
        nudge::Image* img = nudge::UiFactory::CreateImage(root, f == AdFormat::MREC ? "TestMrec" : "TestBanner", size,
                                                          v->whiteBackground ? Color{1, 1, 1, 1} : kBannerGrey);
        nudge::RectTransform* rt = img->GetRectTransform();
        // Anchor and pivot are both at the bottom centre, so the position set below is the height
        // of the view's lower edge.
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetPivot({0.5f, 0.0f});
        rt->SetAnchoredPosition({0.0f, bottom});
        bottom += size.y;
        // The listener keeps the id and not the pointer, since the view may be gone by the time of
        // a click; a lookup that finds nothing ignores the tap.
        const int id = v->id;
        nudge::Button* b = img->GetObject().AddComponent<nudge::Button>();
        b->OnClick().AddListener([id] {
            if (SimBannerView* view = SimAdScreens::Banner(id))
                if (view->onClicked) view->onClicked();
        });
        nudge::SceneObject& o = img->GetObject();
        nudge::Image* tag = nudge::UiFactory::CreateImage(o, "Tag", {64.0f, 20.0f}, kTag);
        tag->GetRectTransform()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        tag->GetRectTransform()->SetPivot({0.0f, 1.0f});
        tag->SetRaycastTarget(false);
        Label(*&tag->GetObject(), "Text", {64.0f, 20.0f}, {0.0f, 0.0f}, "TEST AD", 13, kInk);
        const std::string line = std::string(FormatTitle(f)) + " " + std::to_string(v->width) + " x " +
                                 std::to_string(v->height) + " · " + SdkName(v->sdk);
        Label(o, "Text", {size.x - 8.0f, 24.0f}, {0.0f, f == AdFormat::MREC ? 0.0f : -4.0f}, line, 16, kInk);
        if (f == AdFormat::MREC)
            Label(o, "Note", {size.x - 8.0f, 24.0f}, {0.0f, -36.0f}, "This is a test ad", 16, kMuted);
    }
}

void SimAdHost::BuildPage(nudge::SceneObject& root) {
    // The caller has checked that a page is on top, so the pointer is not null here.
    const SimFullScreenPage& p = *SimAdScreens::Top();
    nudge::Image* backdrop = nudge::UiFactory::CreateImage(root, "TestAdPage", {540.0f, 960.0f}, kBackdrop);
    // The size given above is only a start: stretching makes the backdrop fill the canvas, with
    // the panel on top of it.
    backdrop->GetRectTransform()->Stretch();
    nudge::SceneObject& page = backdrop->GetObject();
    nudge::Image* panel = nudge::UiFactory::CreateImage(page, "Panel", {460.0f, 620.0f}, kPanel);
    panel->SetCornerRadius(24.0f);
    nudge::SceneObject& box = panel->GetObject();
    nudge::Image* tag = nudge::UiFactory::CreateImage(box, "Tag", {150.0f, 40.0f}, kTag);
    tag->SetCornerRadius(10.0f);
    tag->GetRectTransform()->SetAnchoredPosition({0.0f, 250.0f});
    Label(tag->GetObject(), "Text", {150.0f, 40.0f}, {0.0f, 0.0f}, "TEST AD", 24, kInk);

    switch (p.kind) {
        // There is no close button here, so the player leaves the form by giving one of the two
        // answers.
        case SimPageKind::ConsentForm:
            Label(box, "Title", {420.0f, 50.0f}, {0.0f, 160.0f}, "Privacy choices", 34, kInk);
            Label(box, "Body", {400.0f, 160.0f}, {0.0f, 40.0f},
                  "This simulated consent form asks whether ads may use your data.", 22, kMuted)
                ->SetWrap(true);
            Press(
                box, "Consent", {300.0f, 72.0f}, {0.0f, -120.0f}, "Consent", [] { SimAdScreens::AnswerConsent(true); },
                kAccent);
            Press(
                box, "DoNotConsent", {300.0f, 64.0f}, {0.0f, -210.0f}, "Do not consent",
                [] { SimAdScreens::AnswerConsent(false); }, Color{0.88f, 0.89f, 0.92f, 1.0f});
            return;
        // Both tool pages share one layout and can be closed at once, without a countdown.
        case SimPageKind::AdInspector:
        case SimPageKind::MediationDebugger:
            Label(box, "Title", {420.0f, 50.0f}, {0.0f, 160.0f},
                  p.kind == SimPageKind::AdInspector ? "Ad inspector" : "Mediation debugger", 34, kInk);
            Label(box, "Body", {400.0f, 120.0f}, {0.0f, 40.0f},
                  "Simulated SDK page: every ad unit answers from the ad profile.", 20, kMuted)
                ->SetWrap(true);
            Press(
                box, "TestAdClose", {240.0f, 72.0f}, {0.0f, -200.0f}, "Close", [] { SimAdScreens::PressClose(); },
                kAccent);
            return;
        case SimPageKind::Ad: break;
    }

    Label(box, "Title", {420.0f, 50.0f}, {0.0f, 170.0f}, std::string(FormatTitle(p.format)) + " · " + SdkName(p.sdk),
          32, kInk);
    Label(box, "Body", {420.0f, 40.0f}, {0.0f, 110.0f}, "This is a test ad", 24, kMuted);
    if (!p.placement.empty()) Label(box, "Placement", {420.0f, 34.0f}, {0.0f, 70.0f}, p.placement, 20, kMuted);
    // Kept so that RefreshCountdown can change the text without a rebuild.
    m_countdown = Label(box, "Countdown", {420.0f, 50.0f}, {0.0f, -20.0f}, "", 30, kInk);
    const bool closable = SimAdScreens::CloseAvailable();
    // The button depends on two flags. An ad that closes offers Skip before the reward and Close
    // after it, both through PressClose. An ad that never closes shows no button until the reward
    // is granted, then only Dismiss.
    if (p.format == AdFormat::Rewarded) {
        if (!p.closes && p.rewardGranted) {
            Press(
                box, "TestAdDismiss", {360.0f, 60.0f}, {0.0f, -200.0f}, "Dismiss (no close reported)",
                [] { SimAdScreens::DismissStuck(); }, Color{0.88f, 0.89f, 0.92f, 1.0f});
        } else if (p.closes) {
            Press(
                box, p.rewardGranted ? "TestAdClose" : "TestAdSkip", {300.0f, 72.0f}, {0.0f, -200.0f},
                p.rewardGranted ? "Close" : "Skip (no reward)", [] { SimAdScreens::PressClose(); },
                p.rewardGranted ? kAccent : Color{0.88f, 0.89f, 0.92f, 1.0f});
        }
        return;
    }
    // The close button appears when SimAdScreens allows it. An ad that never closes gets Dismiss
    // once its time has run out, so the player is not held on the page; before that, neither
    // button is drawn.
    if (closable) {
        Press(
            box, "TestAdClose", {240.0f, 72.0f}, {0.0f, -200.0f}, "Close", [] { SimAdScreens::PressClose(); }, kAccent);
    } else if (!p.closes && SimAdScreens::SecondsLeft() <= 0.0) {
        Press(
            box, "TestAdDismiss", {360.0f, 60.0f}, {0.0f, -200.0f}, "Dismiss (no close reported)",
            [] { SimAdScreens::DismissStuck(); }, Color{0.88f, 0.89f, 0.92f, 1.0f});
    }
}

void SimAdHost::Describe(nudge::TypeBuilder<SimAdHost>&) {}

NUDGE_REGISTER_COMPONENT(SimAdHost)

} // namespace monetization
