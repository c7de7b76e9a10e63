#pragma once
// Start-up choices of the ad layer for one run: which simulation profile the simulated SDKs
// follow, which network takes the primary slot, and which memory file the memory gates read.

#include <string>

namespace monetization {

class AdSimulationSetup {
public:
    struct Choice {
        /// A profile file, or the name of a profile in content/ads/ ("reliable", "flaky"); "" = defaults.
        std::string profile;
        /// Relative profile paths are taken from here first (the data folder).
        std::string baseFolder;
        /// "max" (default) or "editor".
        std::string network;
        /// Memory file for the memory gates ("" = the kernel's).
        std::string memInfoFile;
        /// Headless runs have no player: unless the profile says otherwise, a simulated viewer
        /// closes every full-screen ad as soon as its close button shows. Without a network or a
        /// profile they use the development network in the primary slot.
        bool headless = false;
    };
    /// The default viewer delay of headless runs, in seconds.
    static constexpr double kHeadlessViewerSeconds = 0.0;

    /// Applies a choice; on a bad profile or network returns false with a message naming the
    /// file and the place (the defaults stay in force then).
    static bool Apply(const Choice& choice, std::string& error);
    /// The profile file a profile setting names ("" when none is found).
    static std::string ResolveProfile(const std::string& profile, const std::string& baseFolder);
};

} // namespace monetization
