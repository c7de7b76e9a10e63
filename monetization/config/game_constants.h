#pragma once
// Names under which the configuration values arrive from the configuration service (remote
// keys) and are kept in the preference store (local keys).

namespace monetization {

/// Key names of the configuration record's values.
struct GameConstants {
    // Remote keys (the contract with the configuration document).
    static constexpr const char* ABTESTGROUP = "ab_test_group";
    static constexpr const char* INTERSTITIALADDELAY = "ad_delay";
    static constexpr const char* ADSTARTLEVEL = "ad_start_level";
    static constexpr const char* ENABLE_APPOPEN = "enable_appopen";
    static constexpr const char* ENABLE_NO_INTERNET = "enable_no_internet";
    static constexpr const char* ENABLE_RATEUS = "rate_us_view";
    static constexpr const char* ENABLE_COLLAPSIBLE_BANNER = "collapsible_banner";
    static constexpr const char* ENABLE_TOOL_SELECTION = "enable_tool_selection";
    static constexpr const char* First_Time_Gameplay = "first_time_gameplay";
    static constexpr const char* ENABLE_START_SCREEN = "enable_level_start_screen";
    static constexpr const char* DIRECT_LEVEL_SELECTION = "enable_level_selection_on_launch";
    static constexpr const char* ENABLE_FADE_ON_TRANSITION = "enable_fade_on_transition";

    // Local keys (the preference store).
    static constexpr const char* LOCAL_GROUPNAMEKEY = "GroupNameKey";
    static constexpr const char* LOCAL_INTERADDELAY = "interstitialAdDelay";
    static constexpr const char* LOCAL_ADSTARTLEVEL = "AdStartLevel";
    static constexpr const char* LOCAL_ENABLE_APPOPENAD = "AppOpenAdKey";
    static constexpr const char* LOCAL_ENABLE_NO_INTERNET = "Enable_noInternet_local";
    static constexpr const char* LOCAL_ENABLE_RATEUS = "RateUsView";
    static constexpr const char* LOCAL_ENABLE_COLLAPSIBLE_BANNER = "Local_Collapsible_Banner";
    static constexpr const char* LOCAL_ENABLE_TOOL_SELECTION = "Local_Enable_Tool_Selection";
    static constexpr const char* LOCAL_FIRST_TIME_GAMEPLAY = "FirstTimeGameplay";
    static constexpr const char* LOCAL_ENABLE_START_SCREEN = "EnableLevelStartScreen";
    static constexpr const char* LOCAL_DIRECT_LEVEL_SELECTION = "EnableLevelSelectionOnLaunch";
    static constexpr const char* LOCAL_ENABLE_FADE_ON_TRANSITION = "EnableFadeOnTransition";
    /// Present once the store holds configuration values (offline seeding or a fetch).
    static constexpr const char* LOCAL_ASSIGNDEFAULTGROUPKEY = "AssignLocalDefault";
};

} // namespace monetization
