#pragma once
// Command line of the game executable (window or headless runner).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/screen.h"

namespace nudge_app {

struct RunOptions {
    bool headless = false;
    int frames = -1;                                      ///< frames to run; -1 = until quit (window)
    double dt = 1.0 / 60.0;                               ///< seconds per headless frame
    std::string prefsPath;                                ///< preference store file ("" = the default location)
    std::string eventsOut;                                ///< JSON-lines event log
    std::string inputScript;                              ///< scripted pointer actions
    std::vector<std::pair<int, std::string>> screenshots; ///< frame (from 1) -> PNG file
    std::string untilEvent;                               ///< stop a few frames after this bus event
    int untilExtraFrames = 10;
    bool fresh = false;       ///< start from an empty preference store
    int level = -1;           ///< start with this level (0-based) as the frontier
    bool showcase = false;    ///< open the drawing showcase instead of the game
    bool fades = false;       ///< switch the camera fades on (remote configuration override)
    std::string collectorUrl; ///< analytics collector to upload the event log to ("" = keep it local)
    std::string analyticsLog; ///< analytics event log file ("" = beside the preference store)
    bool noRender = false;    ///< headless without drawing (benchmarks)
    bool skipLoading = false; ///< straight into the game scene (developers and tests, not the player's path)
    std::string configUrl;    ///< configuration server ("" = the settings file's, else none)
    bool offline = false;     ///< behave as a device without any network route
    int configTimeoutMs = 0;  ///< replaces the configuration fetch time-out (tests); 0 = as the game sets it
    bool debugKeys = false;   ///< developer keys (physics view, slow motion) in a release build
    int screenWidth = 540;    ///< window size, or headless the shape of the screen (--screen WxH)
    int screenHeight = 960;
    nudge::ScreenInsets safeArea; ///< safe-area insets in logical pixels (--safe-area)
    std::string adProfile;        ///< ad simulation profile file or name ("" = the settings file's, else the default)
    std::string adNetwork;        ///< primary ad network: "max" or "editor" ("" = the settings file's, else max)
    std::string memInfoFile;      ///< memory file the ad layer's memory gates read ("" = the kernel's)
    bool adTestPanel = false;     ///< the ad test screen over the game (developers; players never see it)
};

/// Frames a headless run with --until but without --frames runs at most (ten minutes of play).
constexpr int kUntilFrameLimit = 36000;

/// Exit statuses of the executable.
namespace exit_status {
constexpr int kOk = 0;
/// The run failed: no screen or store, a screenshot not written, the --until event never came.
constexpr int kRunFailed = 1;
/// A bad command line, or an input or content file that can't be used.
constexpr int kBadInput = 2;
} // namespace exit_status

/// Parses argv. On a bad command line prints the problem and returns false with exitCode set
/// (0 for --help).
bool ParseRunOptions(int argc, char** argv, RunOptions& out, int& exitCode);

} // namespace nudge_app
