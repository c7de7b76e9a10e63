#include "monetization/ads/ad_simulation_setup.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/content_assets.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/meminfo.h"
#include "monetization/ads/sim/sim_profile.h"

namespace monetization {

namespace fs = std::filesystem;

std::string AdSimulationSetup::ResolveProfile(const std::string& profile, const std::string& baseFolder) {
    if (profile.empty()) return "";
    std::error_code ec;
    fs::path p(profile);
    if (p.is_absolute()) return fs::exists(p, ec) ? p.string() : "";
    if (!baseFolder.empty() && fs::exists(fs::path(baseFolder) / p, ec)) return (fs::path(baseFolder) / p).string();
    if (fs::exists(p, ec)) return p.string();
    // A bare name is one of the profiles that come with the game.
    if (p.extension().empty() && p.filename() == p) {
        fs::path shipped = fs::path(nudge::ContentAssets::Root()) / "ads" / (profile + ".json");
        if (fs::exists(shipped, ec)) return shipped.string();
    }
    return "";
}

bool AdSimulationSetup::Apply(const Choice& choice, std::string& error) {
    SimProfile::Reset();
    meminfo::path = choice.memInfoFile.empty() ? "/proc/meminfo" : choice.memInfoFile;
    if (!choice.network.empty() && choice.network != "max" && choice.network != "editor") {
        error = "ad network \"" + choice.network + "\": expected \"max\" or \"editor\"";
        return false;
    }
    // Headless runs without any ad choice stand in for a development machine: the development
    // network takes the primary slot, so requests are served at once and no SDK page opens.
    const bool editor =
        choice.network == "editor" || (choice.headless && choice.network.empty() && choice.profile.empty());
    AdsManager::UseEditorNetwork(editor);
    bool viewerSet = false;
    if (!choice.profile.empty()) {
        const std::string file = ResolveProfile(choice.profile, choice.baseFolder);
        if (file.empty()) {
            error = choice.profile +
                    ": no such ad simulation profile (a JSON file, or a name of content/ads/: "
                    "reliable, flaky, never-closes, consent, no-banner)";
            return false;
        }
        if (!SimProfile::LoadFile(file, error)) return false;
        viewerSet = SimProfile::Current().viewerGiven;
    }
    if (choice.headless && !viewerSet) SimProfile::Current().viewerClosesAfter = kHeadlessViewerSeconds;
    return true;
}

} // namespace monetization
