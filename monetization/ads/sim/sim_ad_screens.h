#pragma once
// What the simulated SDKs have on screen: the full-screen ads, the consent form and the SDK
// screens (one stack, the top one is seen and operated), and the banner and medium-rectangle
// views. The host draws this state and forwards the player's presses; tests press directly.

#include <functional>
#include <string>
#include <vector>

#include "monetization/ads/ad_format.h"

namespace monetization {

enum class SimSdk { Admob, Max };

/// What a full-screen page is.
enum class SimPageKind { Ad, ConsentForm, AdInspector, MediationDebugger };

struct SimFullScreenPage {
    int id = 0;
    SimPageKind kind = SimPageKind::Ad;
    SimSdk sdk = SimSdk::Admob;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::string placement;
    double shownAt = 0.0;
    /// Seconds until the close button (rewarded: until the reward).
    double closeAfter = 0.0;
    /// False: the page never offers a close (the ad never reports its end).
    bool closes = true;
    bool rewardGranted = false;
    std::function<void()> onReward;
    /// The page was closed by the player (or the simulated viewer).
    std::function<void()> onClosed;
    /// Consent form: the player's answer.
    std::function<void(bool agreed)> onConsent;
};

struct SimBannerView {
    int id = 0;
    SimSdk sdk = SimSdk::Admob;
    AdFormat format = AdFormat::Banner;
    std::string adUnit;
    int width = 320, height = 50;
    bool loaded = false;
    bool visible = false;
    /// Opaque white background (the mediation banner's setting), else the default grey.
    bool whiteBackground = false;
    std::function<void()> onClicked;
};

class SimAdScreens {
public:
    /// Puts a page on top; returns its id.
    static int Show(SimFullScreenPage page);
    /// The page on top, nullptr when none.
    static const SimFullScreenPage* Top();
    static size_t PageCount();
    /// The top page offers its close button now (rewarded ads: always, closing early forfeits).
    static bool CloseAvailable();
    /// Seconds until the top page's close button (rewarded: the reward); 0 when due.
    static double SecondsLeft();
    /// The player presses close on the top page: it goes and reports its close (when it may).
    static bool PressClose();
    /// Removes a never-closing top page from the screen without any report (the developer gives up
    /// on it; the SDK still never tells of its end).
    static bool DismissStuck();
    /// The player answers the consent form on top.
    static bool AnswerConsent(bool agreed);
    /// Grants due rewards and lets the simulated viewer close pages (once per frame).
    static void Pump();

    static int AddBanner(SimBannerView view);
    static SimBannerView* Banner(int id);
    static void RemoveBanner(int id);
    static const std::vector<SimBannerView>& Banners();
    /// The first visible, loaded view of a format (nullptr when none).
    static const SimBannerView* VisibleBanner(AdFormat format);

    /// Changes whenever something on screen changes (the host redraws then).
    static unsigned Version() { return s_version; }
    static void Touch() { ++s_version; }
    static void Clear();

private:
    static std::vector<SimFullScreenPage>& Pages();
    static std::vector<SimBannerView>& Views();
    static void Close(size_t index, bool report);
    static inline unsigned s_version = 1;
    static inline int s_next = 0;
};

} // namespace monetization
