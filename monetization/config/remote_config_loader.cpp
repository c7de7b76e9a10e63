/*
 * Carries configuration from the service into the preference store, and from the store into the
 * static RemoteConfig record. ApplyFirebaseFetchedData writes fetched values only if the group
 * test allows it, then loads the store in either case. AssignLocalDefaults fills the store for a
 * start without the service. LoadLocalConfigs fills the record field by field, and a bad stored
 * text stops it midway through a thrown StopAt. Each load also makes sure the saved rate level is
 * not below its start.
 */
#include "monetization/config/remote_config_loader.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "monetization/config/game_constants.h"
#include "monetization/config/remote_config.h"
#include "monetization/utils/utility.h"
#include "tools/global_prefs/global_prefs.h"

namespace monetization {

namespace {

using C = GameConstants;
using nudge::Prefs;

constexpr const char* kAssigned = "local_assigned_group";

// A switch of the store; the key names where a bad text stopped the load.
struct StopAt {
    std::string key;
    std::string cause;
};

// The values an offline first start stores, in the order it stores them. A key that was never
// written (a new device whose first fetch failed) reads as its value here, so such a device runs on
// the same values as one that started offline while its store stays open to the group the service
// assigns later.
struct OfflineDefault {
    const char* key;
    const char* text; // nullptr: an integer key
    // Read only for rows whose text is null; text rows carry a filler 0.
    int number;
};
constexpr OfflineDefault kOfflineDefaults[] = {
    {C::LOCAL_GROUPNAMEKEY, "local_default", 0},
    {C::LOCAL_INTERADDELAY, nullptr, 30},
    {C::LOCAL_ADSTARTLEVEL, nullptr, 0},
    {C::LOCAL_ENABLE_APPOPENAD, "false", 0},
    {C::LOCAL_ENABLE_NO_INTERNET, "false", 0},
    {C::LOCAL_ENABLE_RATEUS, "5_5", 0},
    {C::LOCAL_ENABLE_COLLAPSIBLE_BANNER, "false", 0},
    {C::LOCAL_ENABLE_TOOL_SELECTION, "true", 0},
    {C::LOCAL_FIRST_TIME_GAMEPLAY, "true", 0},
    {C::LOCAL_ENABLE_START_SCREEN, "true", 0},
    {C::LOCAL_DIRECT_LEVEL_SELECTION, "false", 0},
    {C::LOCAL_ENABLE_FADE_ON_TRANSITION, "false", 0},
};

// Compares characters, not pointers, since equal literals need not share an address. A key without
// a row is a programming error and throws, so a new local key that is loaded needs a row in the
// table.
const OfflineDefault& OfflineValue(const char* key) {
    for (const OfflineDefault& d : kOfflineDefaults)
        if (std::string_view(d.key) == key) return d;
    throw std::logic_error(std::string("no offline default for ") + key);
}

// For text rows only: an integer row has a null text, from which no string can be built.
std::string StoredText(const char* key) {
    return Prefs::HasKey(key) ? Prefs::GetString(key) : std::string(OfflineValue(key).text);
}

int StoredInt(const char* key) { return Prefs::HasKey(key) ? Prefs::GetInt(key) : OfflineValue(key).number; }

// Turns a failed conversion into a StopAt that names the key, which the conversion's own error
// does not know.
bool Switch(const char* key) {
    try {
        return Utility::ToBool(StoredText(key));
    } catch (const std::exception& e) {
        throw StopAt{key, e.what()};
    }
}

// A decimal integer of the rate pair (no blanks, no fraction).
int RatePiece(const std::vector<std::string>& pieces, size_t i, const std::string& whole) {
    // Text without an underscore, such as "5", has one piece, so asking for piece 1 stops here.
    if (i >= pieces.size()) throw StopAt{C::LOCAL_ENABLE_RATEUS, "\"" + whole + "\" is not two numbers joined by _"};
    const std::string& p = pieces[i];
    try {
        // Empty pieces, as in "5_", and pieces with a point are refused before the conversion is
        // tried.
        if (p.empty() || p.find('.') != std::string::npos) throw FormatError("\"" + p + "\" is not a whole number");
        return Utility::ToInt(p);
    } catch (const std::exception& e) {
        throw StopAt{C::LOCAL_ENABLE_RATEUS, e.what()};
    }
}

// Keeps empty pieces and returns at least one: "5_5" gives "5" and "5", "5_" gives "5" and "", and
// empty text gives one empty piece.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
        out.push_back(s.substr(start, at - start));
    out.push_back(s.substr(start));
    return out;
}

// The 64-bit value cut to its low 32 bits, as a 32-bit signed value.
int32_t Cut32(int64_t v) { return int32_t(uint32_t(uint64_t(v) & 0xffffffffu)); }

// Fills with blanks on the right; a label already at or over the width is returned uncut.
// "InterDelay:" has 11 characters, so width 36 adds 25 blanks.
std::string Pad(const std::string& label, size_t width) {
    return label.size() >= width ? label : label + std::string(width - label.size(), ' ');
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

} // namespace

// Keyed by the remote names, whereas kOfflineDefaults uses the local ones. The group here is
// "default", the one fetched value that ShouldApplyFetchedRemoteConfig accepts whatever the store
// holds.
ConfigDefaults RemoteConfigLoader::DefaultsMap() {
    return {
        {C::ABTESTGROUP, "default"},
        {C::INTERSTITIALADDELAY, 30},
        {C::ADSTARTLEVEL, 0},
        {C::ENABLE_APPOPEN, "false"},
        {C::ENABLE_NO_INTERNET, "false"},
        {C::ENABLE_RATEUS, "5_5"},
        {C::ENABLE_COLLAPSIBLE_BANNER, "false"},
        {C::ENABLE_TOOL_SELECTION, "true"},
        {C::First_Time_Gameplay, true},
        {C::ENABLE_START_SCREEN, true},
        {C::DIRECT_LEVEL_SELECTION, false},
        {C::ENABLE_FADE_ON_TRANSITION, false},
    };
}

void RemoteConfigLoader::AssignLocalDefaults() {
    // The marker is also written when fetched values are applied, so a later offline start does
    // not overwrite them with defaults.
    if (Prefs::HasKey(C::LOCAL_ASSIGNDEFAULTGROUPKEY)) return;
    Prefs::SetString(C::LOCAL_ASSIGNDEFAULTGROUPKEY, kAssigned);
    nudge::Log::Info(std::string(">>>AB:LOCAL_ASSIGNDEFAULTGROUPKEY") +
                     Prefs::GetString(C::LOCAL_ASSIGNDEFAULTGROUPKEY));
    for (const OfflineDefault& d : kOfflineDefaults) {
        // The stored type has to match the reader: StoredText for text rows, StoredInt for integer
        // rows.
        if (d.text)
            Prefs::SetString(d.key, d.text);
        else
            Prefs::SetInt(d.key, d.number);
    }
}

bool RemoteConfigLoader::ShouldApplyFetchedRemoteConfig(const RemoteConfigService& service) {
    std::string g = service.GetValue(C::ABTESTGROUP).StringValue();
    nudge::Log::Info(">>>> AB_Testing = " + g);
    // Read straight from the store, not through StoredText, which would turn a missing group into
    // "local_default" and so make the test below refuse a named group.
    std::string s = Prefs::GetString(C::LOCAL_GROUPNAMEKEY);
    // A fetched "default" always applies. A fetched "B" is refused while the store says
    // "local_default" or "default", but replaces a stored "A".
    return g == "default" || (s != "local_default" && s != "default");
}

void RemoteConfigLoader::ApplyFirebaseFetchedData(const RemoteConfigService& service) {
    if (ShouldApplyFetchedRemoteConfig(service)) {
        // Switches are stored as the service's raw text; whether they read as true or false is
        // checked only when LoadLocalConfigs converts them.
        auto text = [&service](const char* key) { return service.GetValue(key).StringValue(); };
        Prefs::SetString(C::LOCAL_GROUPNAMEKEY, text(C::ABTESTGROUP));
        // Only the low 32 bits are kept: 30 stays 30, and 4294967326, which is 2^32 + 30, also
        // becomes 30.
        Prefs::SetInt(C::LOCAL_INTERADDELAY, Cut32(service.GetValue(C::INTERSTITIALADDELAY).LongValue()));
        Prefs::SetInt(C::LOCAL_ADSTARTLEVEL, Cut32(service.GetValue(C::ADSTARTLEVEL).LongValue()));
        Prefs::SetString(C::LOCAL_ENABLE_APPOPENAD, text(C::ENABLE_APPOPEN));
        Prefs::SetString(C::LOCAL_ENABLE_NO_INTERNET, text(C::ENABLE_NO_INTERNET));
        Prefs::SetString(C::LOCAL_ENABLE_COLLAPSIBLE_BANNER, text(C::ENABLE_COLLAPSIBLE_BANNER));
        Prefs::SetString(C::LOCAL_ASSIGNDEFAULTGROUPKEY, kAssigned);
        Prefs::SetString(C::LOCAL_ENABLE_RATEUS, text(C::ENABLE_RATEUS));
        Prefs::SetString(C::LOCAL_ENABLE_TOOL_SELECTION, text(C::ENABLE_TOOL_SELECTION));
        Prefs::SetString(C::LOCAL_FIRST_TIME_GAMEPLAY, text(C::First_Time_Gameplay));
        Prefs::SetString(C::LOCAL_ENABLE_START_SCREEN, text(C::ENABLE_START_SCREEN));
        Prefs::SetString(C::LOCAL_DIRECT_LEVEL_SELECTION, text(C::DIRECT_LEVEL_SELECTION));
        Prefs::SetString(C::LOCAL_ENABLE_FADE_ON_TRANSITION, text(C::ENABLE_FADE_ON_TRANSITION));
        nudge::Log::Info(">>> ApplyFirebaseFetchedData");
    }
    // Runs even when the fetched values were refused, so the record then reflects what the store
    // already held.
    LoadLocalConfigs();
}

void RemoteConfigLoader::RaiseRateLevelToItsStart() {
    using vandrel::tools::GlobalPrefs;
    const int start = RemoteConfig::rateUsStartLevel;
    // With start level 5 and a rate level of 0, 1 < 5 holds and the level becomes 4. Repeating the
    // call changes nothing, and a level already at 4 or more is never lowered.
    if (GlobalPrefs::RateLevel() + 1 < start) GlobalPrefs::SetRateLevel(start - 1);
}

// Returns true only if every value was read. The order of the reads decides what survives a bad
// text: if the no-internet switch is bad, the group, delay, start level and app-open switch are
// already new, while the rest keep their earlier values.
bool RemoteConfigLoader::LoadLocalConfigs() {
    using R = RemoteConfig;
    try {
        R::ab_test_group = StoredText(C::LOCAL_GROUPNAMEKEY);
        R::interstitialAdDelay = StoredInt(C::LOCAL_INTERADDELAY);
        R::adStartLevel = StoredInt(C::LOCAL_ADSTARTLEVEL);
        R::enableAppOpen = Switch(C::LOCAL_ENABLE_APPOPENAD);
        R::enableNoInternet = Switch(C::LOCAL_ENABLE_NO_INTERNET);
        R::enableCollapsibleBanner = Switch(C::LOCAL_ENABLE_COLLAPSIBLE_BANNER);
        R::enableToolSelection = Switch(C::LOCAL_ENABLE_TOOL_SELECTION);
        R::isFirstTimeGameplay = Switch(C::LOCAL_FIRST_TIME_GAMEPLAY);
        R::enableLevelStartScreen = Switch(C::LOCAL_ENABLE_START_SCREEN);
        R::goDirectlyToLevelSelection = Switch(C::LOCAL_DIRECT_LEVEL_SELECTION);
        R::enableFadeOnTransition = Switch(C::LOCAL_ENABLE_FADE_ON_TRANSITION);
        std::string rate = StoredText(C::LOCAL_ENABLE_RATEUS);
        std::vector<std::string> pieces = SplitAt(rate, '_');
        // Assigned before the second piece is checked, so a stored "7" sets the start level to 7
        // and then stops at the interval. Pieces after the second are ignored.
        R::rateUsStartLevel = RatePiece(pieces, 0, rate);
        R::rateUsInterval = RatePiece(pieces, 1, rate);
    } catch (const StopAt& stop) {
        nudge::Log::Error(">>> Local configs not fully loaded: stored \"" + stop.key + "\": " + stop.cause +
                          "; the values from there on are left as they were");
        // A first launch whose fetch failed has no stored values yet: the rate prompt still waits
        // for its start level (the one in effect), instead of opening over level 1.
        RaiseRateLevelToItsStart();
        return false;
    }
    RaiseRateLevelToItsStart();
    // 13 asks for every row of the summary.
    nudge::Log::Info(Summary(13));
    return true;
}

// Lists the record's current values, one per line under a heading, cut to the first rows asked
// for. Zero or a negative count gives the heading alone.
std::string RemoteConfigLoader::Summary(int rows) {
    using R = RemoteConfig;
    struct Row {
        const char* label;
        size_t width;
        std::string value;
    };
    const Row all[] = {
        {"GroupName:", 36, R::ab_test_group},
        {"InterDelay:", 36, std::to_string(R::interstitialAdDelay)},
        {"AdStartLevel:", 36, std::to_string(R::adStartLevel)},
        {"AppOpen:", 36, TrueFalse(R::enableAppOpen)},
        {"NoInternet:", 36, TrueFalse(R::enableNoInternet)},
        {"RateStartLevel:", 36, std::to_string(R::rateUsStartLevel)},
        {"CollapasibleBanner:", 36, TrueFalse(R::enableCollapsibleBanner)},
        {"RateInterval:", 36, std::to_string(R::rateUsInterval)},
        {"ToolSelection:", 36, TrueFalse(R::enableToolSelection)},
        {"First Time Gameplay:", 36, TrueFalse(R::isFirstTimeGameplay)},
        {"Enable Start Screen:", 36, TrueFalse(R::enableLevelStartScreen)},
        {"Enable Level Selection On Launch:", 37, TrueFalse(R::goDirectlyToLevelSelection)},
        {"Enable Fade On Transition:", 30, TrueFalse(R::enableFadeOnTransition)},
    };
    std::string out = ">>>>> Remote Configs <<<<<<";
    // The 13 must match the number of entries in the table above: a larger bound would read past
    // its end, a smaller one would hide rows.
    for (int i = 0; i < rows && i < 13; ++i) out += "\n" + Pad(all[i].label, all[i].width) + all[i].value;
    return out;
}

} // namespace monetization
