#pragma once
// The values the remote configuration service controls (ad pacing, rate prompt, screen-flow
// switches), as one static record read directly by every behaviour when it decides.

#include <string>

namespace monetization {

/// Static record of remote-controlled values. Holds the initial values below from process start
/// until the configuration loader first writes it; readers take the current value every time.
struct RemoteConfig {
    /// Name of this device's A/B test group (analytics user property "config").
    static inline std::string ab_test_group = "local_default";
    /// Seconds that must pass after a full-screen ad closes before the next interstitial.
    static inline int interstitialAdDelay = 30;
    /// Seconds for the quick-ad rule; never loaded, so it stays 30.
    static inline int interstitialQuickAdDelay = 30;
    /// Ads may appear from the 1-based level number adStartLevel + 1 (0: from the first level).
    static inline int adStartLevel = 0;
    /// Show an app-open ad when the application returns to the foreground.
    static inline bool enableAppOpen = false;
    /// Block play with the no-internet screen while offline.
    static inline bool enableNoInternet = false;
    /// 1-based level number of the first rate prompt.
    static inline int rateUsStartLevel = 5;
    /// Levels between two rate prompts (0: every level load).
    static inline int rateUsInterval = 5;
    /// Serve the banner as a collapsible banner of the AdMob network first.
    static inline bool enableCollapsibleBanner = false;
    /// Offer the two-tool choice in levels that have one.
    static inline bool enableToolSelection = true;
    /// A player with no completed level goes straight into level 1.
    static inline bool isFirstTimeGameplay = true;
    /// Show the level-start screen before play.
    static inline bool enableLevelStartScreen = true;
    /// The game scene opens on the level selection instead of the home screen.
    static inline bool goDirectlyToLevelSelection = false;
    /// Screen fades and the level-start camera zoom are on.
    static inline bool enableFadeOnTransition = false;

    /// Puts every field back to its initial value (tests; a process starts with them).
    static void ResetToInitialValues();
};

} // namespace monetization
