/*
 * Turns the command line into a RunOptions in two passes. CLI11 first splits the arguments and
 * writes simple flags and strings straight into the options, while values that need a range or
 * format check land in local strings. ParseRunOptions then checks those itself, so that a message
 * can state the rule and quote the text it got. Bad input ends in Fail, which prints, sets the
 * exit code and returns false. The order of the checks matters: the screenshot loop and the
 * headless default both rely on the frame count parsed before them.
 */
#include "apps/nudge/run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "game/core/event_manager.h"

namespace nudge_app {

namespace {

// Whole number in [lo, hi]; false for anything else (also trailing text).
bool ParseInt(const std::string& text, long lo, long hi, int& out) {
    // Without this, strtol would return 0 with end at the terminator, and an empty text would pass
    // as 0 wherever lo allows it.
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The range is tested on the long, before narrowing to int. "12abc" fails because end stops at
    // the 'a'.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

bool ParseSeconds(const std::string& text, double lo, double hi, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also accepts "nan" and "inf". NaN compares false with both bounds, so only the
    // isfinite test stops it.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Returns false in every case, so a caller can report a problem and leave with a single return
// statement.
bool Fail(int& exitCode, const std::string& message) {
    std::fprintf(stderr, "nudge: %s\nRun nudge --help to see the options.\n", message.c_str());
    exitCode = exit_status::kBadInput;
    return false;
}

// The match is exact and case-sensitive against the names the event manager lists.
bool IsBusEvent(const std::string& name) {
    for (std::string_view e : game::EventManager::EventNames())
        if (e == name) return true;
    return false;
}

std::string BusEventList() {
    std::string out;
    for (std::string_view e : game::EventManager::EventNames()) {
        if (!out.empty()) out += ", ";
        out += std::string(e);
    }
    return out;
}

} // namespace

// The return value decides whether exitCode means anything: on success it is left untouched. When
// false comes back, o may already be partly filled. Pass o with its defaults, because a negative
// frames is read below as "no --frames given".
bool ParseRunOptions(int argc, char** argv, RunOptions& o, int& exitCode) {
    CLI::App app{
        "Nudge - a physics puzzle game.\n"
        "Exit status: 0 when the run went as asked, 1 when it failed (no screen or store, a screenshot\n"
        "not written, the --until event never came), 2 for a bad command line or a file that can't be\n"
        "used; a headless run stopped by SIGINT or SIGTERM ends with 128 + the signal number."};
    // These stay as text until CLI11 is done; an empty string then means the option was not given,
    // and the default in o is kept.
    std::vector<std::string> shots;
    std::string frames, dt, level, screen, safeArea;
    app.add_flag("--headless", o.headless, "Run without a display or sound card");
    app.add_option("--frames", frames,
                   "Frames to run (headless: by default up to the last --screenshot frame, or with --until alone "
                   "at most 36000)");
    app.add_option("--dt", dt, "Seconds per headless frame, 0.0001 to 1 (default 1/60)");
    app.add_option("--prefs", o.prefsPath, "Preference store file");
    app.add_option("--events-out", o.eventsOut, "Write every bus event as a JSON line to this file");
    app.add_option("--input", o.inputScript, "Replay a JSON script of pointer actions");
    app.add_option("--screenshot", shots, "FRAME:FILE - write a PNG of that frame, counted from 1 (repeatable)");
    app.add_option("--until", o.untilEvent, "Stop a few frames after this bus event (an error if it never comes)");
    app.add_flag("--fresh", o.fresh, "Start with an empty preference store");
    app.add_option("--level", level, "Start with level N (0-based) as the frontier");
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
    app.add_option("--ad-profile", o.adProfile,
                   "Ad simulation profile: a JSON file or a name (reliable, flaky, never-closes, consent, no-banner)");
    app.add_option("--ad-network", o.adNetwork, "Primary ad network: max or editor")
        ->check(CLI::IsMember({"max", "editor"}));
    app.add_option("--meminfo", o.memInfoFile, "Memory file the ad memory gates read (tests)");
    app.add_flag("--ad-test-panel", o.adTestPanel,
                 "The ad test screen over the game: each ad format on each network by hand, past every gate "
                 "(for developers)");
    // PositiveNumber refuses 0, which keeps the default 0 free to mean that the game's own
    // time-out applies. A refusal surfaces as a ParseError from app.parse.
    app.add_option("--config-timeout-ms", o.configTimeoutMs, "Configuration fetch time-out in ms (tests)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--debug-keys", o.debugKeys,
                 "Developer keys in a window: D or F1 shows the physics shapes, S or F2 slow motion "
                 "(always on in debug builds)");
    app.add_option("--screen", screen, "WxH - window size; headless, the screen's shape (e.g. 1080x2340)");
    app.add_option("--safe-area", safeArea, "TOP,BOTTOM[,LEFT,RIGHT] - safe-area insets in logical pixels");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // Rewords CLI11's text for stray arguments: "The following argument was not expected:
        // --foo" becomes "unknown option or argument: --foo". The substring starts at the colon,
        // so the colon is kept.
        if (what.find("was not expected") != std::string::npos)
            what = "unknown option or argument" + what.substr(what.find(':'));
        return Fail(exitCode, what);
    }
    // The upper limit of 1000000000 fits a 32-bit int, so the narrowing in ParseInt loses nothing.
    if (!frames.empty() && !ParseInt(frames, 1, 1000000000L, o.frames))
        return Fail(exitCode, "--frames expects a whole number of frames, at least 1 (got \"" + frames + "\")");
    if (!dt.empty() && !ParseSeconds(dt, 1e-4, 1.0, o.dt))
        return Fail(exitCode, "--dt expects seconds per frame from 0.0001 to 1 (got \"" + dt + "\")");
    if (!level.empty() && !ParseInt(level, 0, 1000000000L, o.level))
        return Fail(exitCode, "--level expects a level number from 0 (got \"" + level + "\")");
    // Checked before the run starts, since a misspelt name would match no event and the run would
    // go on to its frame limit.
    if (!o.untilEvent.empty() && !IsBusEvent(o.untilEvent))
        return Fail(exitCode, "--until: there is no event \"" + o.untilEvent + "\"; the events are " + BusEventList());
    if (o.noRender && !o.headless) return Fail(exitCode, "--no-render is for headless runs; add --headless");

    int lastShot = 0;
    for (const auto& s : shots) {
        // Splits at the first colon, so the file name may contain more of them: "60:a:b.png" gives
        // frame 60 and file "a:b.png". "60:" is refused for its empty file name.
        auto colon = s.find(':');
        int frame = 0;
        if (colon == std::string::npos || colon + 1 >= s.size() || !ParseInt(s.substr(0, colon), 1, 1000000000L, frame))
            return Fail(exitCode,
                        "--screenshot expects FRAME:FILE with a frame from 1, e.g. 60:shot.png (got \"" + s + "\")");
        if (o.noRender) return Fail(exitCode, "--screenshot needs drawing; leave out --no-render");
        // With --frames 30, a shot of frame 60 could never be taken. A negative count means no
        // limit was given, and the test is skipped.
        if (o.frames > 0 && frame > o.frames)
            return Fail(exitCode, "--screenshot " + s + ": the run ends after frame " + std::to_string(o.frames));
        lastShot = std::max(lastShot, frame);
        o.screenshots.emplace_back(frame, s.substr(colon + 1));
    }
    if (!screen.empty()) {
        int w = 0, h = 0;
        char extra = 0;
        // The trailing %c detects leftover text: "1080x2340" converts two items and passes,
        // "1080x2340p" converts three and fails, "1080" converts one and fails.
        if (std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384) {
            return Fail(exitCode, "--screen expects WIDTHxHEIGHT in pixels (1 to 16384), e.g. 1080x2340 (got \"" +
                                      screen + "\")");
        }
        o.screenWidth = w;
        o.screenHeight = h;
    }
    if (!safeArea.empty()) {
        float v[4] = {0, 0, 0, 0};
        char extra = 0;
        // "40,20" converts two values and leaves LEFT and RIGHT at 0. "40,20,5" converts three and
        // is refused, as is text after a fourth value, which makes the count five.
        int n = std::sscanf(safeArea.c_str(), "%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &extra);
        bool sane = (n == 2 || n == 4);
        // Testing f >= 0 rather than rejecting f < 0 also turns NaN away, as it fails every
        // comparison. Values not given are 0 and pass.
        for (float f : v) sane = sane && f >= 0.0f && f <= 4096.0f;
        if (!sane)
            return Fail(exitCode,
                        "--safe-area expects TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT (pixels, 0 to 4096) (got \"" +
                            safeArea + "\")");
        o.safeArea = {v[0], v[1], v[2], v[3]};
    }
    // Only a headless run needs an end; a window keeps -1 and runs until quit. --until is tested
    // before the screenshots, so with both given the limit is kUntilFrameLimit and the event may
    // come after the last shot.
    if (o.headless && o.frames < 0) {
        if (!o.untilEvent.empty())
            o.frames = kUntilFrameLimit;
        else if (lastShot > 0)
            o.frames = lastShot;
        else
            return Fail(exitCode,
                        "a headless run needs to know when to stop: give --frames N, --until EVENT or "
                        "--screenshot FRAME:FILE");
    }
    return true;
}

} // namespace nudge_app
