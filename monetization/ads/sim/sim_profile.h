#pragma once
// How the simulated ad SDKs behave: per SDK and format the fill rate, load time, show failures,
// whether a shown ad ever reports its close and the revenue of an impression; the consent answer
// and whether each SDK starts. Read from a JSON file (the "adProfile" setting); every failure
// path of the ad layer can be driven from it.

#include <cstdint>
#include <random>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace monetization {

/// One format of one SDK.
struct SimFormatProfile {
    /// Chance in [0, 1] that a load gets an ad.
    double fillRate = 1.0;
    /// Real seconds from a load request to its answer.
    double loadSeconds = 1.0;
    /// Chance in [0, 1] that showing a loaded ad fails.
    double showFailureRate = 0.0;
    /// A shown full-screen ad can be closed (false: it stays up and never reports a close).
    bool closes = true;
    /// Revenue of one impression in units of the profile's currency.
    double revenue = 0.002;
    /// Full-screen ads: seconds until the close button shows; rewarded: the countdown to the reward.
    double closeAfterSeconds = 2.0;
};

/// One SDK.
struct SimSdkProfile {
    /// The SDK starts (false: the direct SDK never completes, the mediation SDK reports failure).
    bool initSuccess = true;
    double initSeconds = 0.5;
    SimFormatProfile banner, mrec, interstitial;
    /// Rewarded ads count down 5 s to their reward.
    SimFormatProfile rewarded{1.0, 1.0, 0.0, true, 0.01, 5.0};
    SimFormatProfile appOpen;
};

/// The consent module's answers.
struct SimConsentProfile {
    /// "Unknown", "NotRequired", "Required" or "Obtained".
    std::string status = "NotRequired";
    bool formAvailable = true;
    bool updateError = false;
    bool formLoadError = false;
    bool dismissError = false;
    /// Status after the form is dismissed.
    std::string statusAfterForm = "Obtained";
};

struct SimProfile {
    SimSdkProfile admob;
    SimSdkProfile max;
    SimConsentProfile consent;
    std::string currency = "USD";
    /// Seed of the fill and failure draws (the same seed replays the same run).
    uint32_t seed = 1;
    /// A simulated viewer presses close this many real seconds after the close button shows
    /// (rewarded ads: after the reward); below 0 the player closes ads by hand.
    double viewerClosesAfter = -1.0;
    /// The profile said who closes ads (viewerClosesAfter was given, a number or null).
    bool viewerGiven = false;

    /// The profile in use (the defaults until one is loaded).
    static SimProfile& Current();
    /// Replaces the current profile with the defaults and a fresh draw sequence.
    static void Reset();
    /// Reads a profile file; on error returns false with a message naming the file and the JSON
    /// place, and leaves the current profile as it was.
    static bool LoadFile(const std::string& path, std::string& error);
    /// Reads a profile from JSON over the defaults ("where" names the source in messages).
    static bool FromJson(const nlohmann::json& doc, const std::string& where, SimProfile& out, std::string& error);

    /// The JSON text is an ad simulation profile (an object whose "kind" is "adProfile").
    static bool IsProfileText(const std::string& text);

    /// The next draw in [0, 1) of the profile's sequence (the same on every platform).
    static double Roll();
    /// True with the chance p.
    static bool Chance(double p) { return p >= 1.0 || (p > 0.0 && Roll() < p); }

private:
    static std::mt19937& Random();
};

} // namespace monetization
