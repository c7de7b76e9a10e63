/*
 * Prints the stored analytics events that match a service and a start time, as JSON lines or
 * readable text. PrintEvents() turns the time option into seconds with ParseSince(), settles the
 * log path, opens the log and writes one line per record. Each failure before the reading puts a
 * message on err and returns 1, so no events are printed in that case.
 */
#include "apps/nudge-tool/events_command.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "engine/prefs/pref_store.h"
#include "monetization/analytics/analytics_event_log.h"

namespace nudge::tool {

namespace {
// Rounds down instead of toward zero, so that times before 1970 keep a positive fraction: -0.25 is
// second -1 plus 750 ms. A time of 1.25 gives 1970-01-01T00:00:01.250Z.
std::string FormatTime(double t) {
    const std::time_t s = std::time_t(std::floor(t));
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, int((t - std::floor(t)) * 1000));
    return buf;
}
} // namespace

bool ParseSince(const std::string& text, double& seconds) {
    if (text.empty()) {
        seconds = 0;
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must use up the whole text. "2026-12-25" stops at the first dash and goes on to
    // the date form, while "2026" alone means 2026 seconds.
    if (end && *end == '\0' && std::isfinite(v)) {
        seconds = v;
        return true;
    }
    std::tm tm{};
    int y, mo, d, h = 0, mi = 0, sec = 0, n = 0;
    const int got = std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n);
    if (got != 3) return false;
    const char* rest = text.c_str() + n;
    if (*rest == 'T' || *rest == ' ') {
        int m = 0;
        // m holds how far the match got: 5 after "08:30" and 8 after "08:30:15". The seconds are
        // optional, and a dangling ":" is left in rest, where the end test rejects it.
        const int more = std::sscanf(rest + 1, "%2d:%2d%n:%2d%n", &h, &mi, &m, &sec, &m);
        if (more < 2) return false;
        rest += 1 + m;
    }
    if (*rest == 'Z') ++rest;
    if (*rest != '\0' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return false;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // timegm() reads the fields as UTC, whatever time zone the machine is in.
    seconds = double(timegm(&tm));
    return true;
}

int PrintEvents(const EventsOptions& o, std::ostream& out, std::ostream& err) {
    double since = 0;
    if (!ParseSince(o.since, since)) {
        err << "--since: expected seconds since 1970 or a date such as 2026-12-25 or 2026-12-25T08:30, got \""
            << o.since << "\"\n";
        return 1;
    }
    const std::string path =
        o.log.empty() ? monetization::AnalyticsEventLog::PathBesidePrefs(PrefStore::DefaultPath()) : o.log;
    if (!std::filesystem::exists(path)) {
        err << path << ": no analytics event log here (the game writes it beside its preference store)\n";
        return 1;
    }
    std::string error;
    auto log = monetization::AnalyticsEventLog::Open(path, error);
    if (!log) {
        err << error << "\n";
        return 1;
    }
    for (const auto& r : log->Read(0, SIZE_MAX, o.service, since)) {
        if (o.json)
            out << r.ToJson().dump() << "\n";
        else
            out << FormatTime(r.time) << " #" << r.seq << " " << r.ToLine() << "\n";
    }
    return 0;
}

} // namespace nudge::tool
