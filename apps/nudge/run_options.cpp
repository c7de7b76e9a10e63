#include "apps/nudge/run_options.h"

#include <CLI/CLI.hpp>

namespace nudge_app {

bool ParseRunOptions(int argc, char** argv, RunOptions& o, int& exitCode) {
    CLI::App app{"Nudge - a physics puzzle game"};
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless, "Run without a display or sound card");
    app.add_option("--frames", o.frames, "Number of frames to run")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "Seconds per headless frame")->check(CLI::Range(1e-4, 1.0));
    app.add_option("--prefs", o.prefsPath, "Preference store file");
    app.add_option("--events-out", o.eventsOut, "Write every bus event as a JSON line to this file");
    app.add_option("--input", o.inputScript, "Replay a JSON script of pointer actions");
    app.add_option("--screenshot", shots, "FRAME:FILE - write a PNG of that frame (repeatable)");
    app.add_option("--until", o.untilEvent, "Stop a few frames after this bus event");
    app.add_flag("--fresh", o.fresh, "Start with an empty preference store");
    app.add_option("--level", o.level, "Start with level N (0-based) as the frontier")->check(CLI::NonNegativeNumber);
    app.add_flag("--showcase", o.showcase, "Open the drawing showcase");
    app.add_flag("--fades", o.fades, "Switch the camera fades on");
    app.add_flag("--no-render", o.noRender, "Headless without drawing");
    app.add_option("--collector-url", o.collectorUrl,
                   "Upload the analytics event log to this collector (http or https)");
    app.add_option("--analytics-log", o.analyticsLog,
                   "Analytics event log file (default: analytics.db beside the preferences)");
    app.add_flag("--skip-loading", o.skipLoading,
                 "Go straight to the game scene on the initial configuration (for developers and tests; "
                 "players always see the loading scene)");
    app.add_option("--config-url", o.configUrl, "Configuration server address (overrides the settings file)");
    app.add_flag("--offline", o.offline, "Behave as a device without network (no route, nothing contacted)");
    app.add_option("--config-timeout-ms", o.configTimeoutMs, "Configuration fetch time-out in ms (tests)")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    for (const auto& s : shots) {
        auto colon = s.find(':');
        int frame = -1;
        try {
            frame = colon == std::string::npos ? -1 : std::stoi(s.substr(0, colon));
        } catch (...) {
            frame = -1;
        }
        if (frame < 0 || colon + 1 >= s.size()) {
            std::fprintf(stderr, "--screenshot expects FRAME:FILE, got \"%s\"\n", s.c_str());
            exitCode = 2;
            return false;
        }
        o.screenshots.emplace_back(frame, s.substr(colon + 1));
    }
    if (o.headless && o.frames < 0) o.frames = 600;
    return true;
}

} // namespace nudge_app
