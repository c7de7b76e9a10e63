/*
 * Turns configuration text into values and offers small helpers for formatting, random choice,
 * delayed calls, reachability and screen shape. Whole numbers go through ParseInteger and decimals
 * through ParseReal; blank text is turned into zero before either is reached, and bad text leaves
 * them as a FormatError. Delayed calls share one waiting routine, DelayThen. Reachability looks at
 * the override first and then at the kernel's route tables or the browser. Two results outlive a
 * call: the aspect ratio, kept from its first measurement, and the phone flags, which stay false
 * until Initialize has run.
 */
#include "monetization/utils/utility.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <locale>
#include <memory>
#include <random>
#include <sstream>

#include "engine/core/behaviour.h"
#include "engine/device/device.h"
#include "engine/net/web_request.h"
#include "monetization/config/service_settings.h"

namespace monetization {

namespace {

// Looks at the raw text without trimming, so " - " is not blank: it goes on to a parser and fails
// there as a sign without digits.
bool IsBlank(std::string_view s) { return s.empty() || s == "-"; }

// The cast matters: std::isspace is undefined for negative values, which the bytes of UTF-8 text
// become where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The result points into the caller's text and is valid only as long as that text lives.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Decimal integer with white space around and a leading sign only.
int64_t ParseInteger(std::string_view text, int64_t lo, int64_t hi, const char* what) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) throw FormatError(Quoted(text) + " is not " + what);
    // Accumulate as a negative number so that the lowest value fits.
    int64_t v = 0;
    // Each digit is subtracted, so "-12" and "12" both build -12 and only the second is negated at
    // the end.
    for (char c : s) {
        if (c < '0' || c > '9') throw FormatError(Quoted(text) + " is not " + what);
        int digit = c - '0';
        // Tests for overflow before it can happen. The division cuts toward zero: with v at
        // -922337203685477580 a digit 8 still passes and gives exactly the lowest value, while a
        // digit 9 is refused.
        if (v < (std::numeric_limits<int64_t>::min() + digit) / 10)
            throw FormatError(Quoted(text) + " is out of range");
        v = v * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 is refused here
        // although the same digits after a minus sign are accepted.
        if (v == std::numeric_limits<int64_t>::min()) throw FormatError(Quoted(text) + " is out of range");
        v = -v;
    }
    // Applies the caller's narrower range; ToInt relies on it for a cast to 32 bits that loses
    // nothing.
    if (v < lo || v > hi) throw FormatError(Quoted(text) + " is out of range");
    return v;
}

// The text after the first "." is never checked: "12.abc" gives 12 and "1.5e3" gives 1. With
// nothing before the point, as in ".5", the integer parser gets an empty text and raises
// FormatError.
int64_t ToWhole(std::string_view val, int64_t lo, int64_t hi, const char* what) {
    if (IsBlank(val)) return 0;
    // The fraction is cut: only the part before the first "." is read.
    return ParseInteger(val.substr(0, val.find('.')), lo, hi, what);
}

// A number in the invariant form: sign, digits with "," group separators, ".", fraction,
// exponent; white space around. Also the words NaN and Infinity.
double ParseReal(std::string_view text) {
    // The text is checked by hand and copied to clean without its commas; the stream below only
    // converts what has already passed.
    std::string_view s = Trim(text);
    std::string clean;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    std::string rest(s.substr(i));
    std::string lower;
    for (char c : rest) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan" || lower == "infinity" || lower == "∞") {
        double v = lower == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        return !clean.empty() && clean[0] == '-' ? -v : v;
    }
    int digits = 0;
    // A comma counts only after a digit and is dropped without checking group sizes: "1,234" gives
    // 1234 and so does "12,34", while ",5" is refused.
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == ',' && digits > 0))) {
        if (s[i] != ',') {
            clean += s[i];
            ++digits;
        }
        ++i;
    }
    // digits counts both sides of the point, so "5." and ".5" are numbers and a lone "." is not.
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            clean += s[i++];
            ++digits;
        }
    }
    if (digits == 0) throw FormatError(Quoted(text) + " is not a number");
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        int expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            clean += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) throw FormatError(Quoted(text) + " is not a number");
    }
    // Anything left over, such as the unit in "5px" or a second point, makes the whole text
    // invalid instead of being ignored.
    if (i != s.size()) throw FormatError(Quoted(text) + " is not a number");
    std::istringstream in(clean);
    // Keeps "." as the decimal point even if the program has set a global locale that uses a
    // comma.
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    // Out of the double range: the stream fails; the value is then infinite (or zero).
    if (in.fail()) {
        // The syntax is already known to be good, so a failure here is one of range. A minus after
        // the exponent letter means too small and gives zero; otherwise "1e400" gives infinity and
        // "-1e400" minus infinity.
        bool negative = !clean.empty() && clean[0] == '-';
        size_t e = clean.find_first_of("eE");
        bool tiny = e != std::string::npos && clean.find('-', e) != std::string::npos;
        double big = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -big : big;
    }
    return v;
}

// Returns at least one piece, even for an empty text. Separators at the end or side by side give
// empty pieces: "a;;b;" becomes "a", "", "b", "". The pieces are copies and do not depend on s.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// A file that cannot be opened reads as empty text, which HasNetworkRoute takes as a table without
// routes.
std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string& ReachabilityOverride() {
    static std::string mode;
    return mode;
}

// Splits a table row into its white-space separated columns.
std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // White space at the end of the line leaves start equal to i, so no empty column is added.
        // The columns point into line.
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Flags are hexadecimal text: "0003" has the up bit and passes, "0201" is up but rejecting and
// fails. The copy to std::string gives strtoul the terminating zero a view lacks.
bool UsableRoute(std::string_view iface, std::string_view flagsHex) {
    if (iface == "lo") return false;
    unsigned long flags = std::strtoul(std::string(flagsHex).c_str(), nullptr, 16);
    return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0;
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle by the time the wait ends.
nudge::Routine DelayThen(double seconds, std::function<void()> callback) {
    co_await nudge::WaitSeconds(seconds);
    if (callback) callback();
}

nudge::Routine ProbeRoutine(std::function<void(bool)> action) {
    std::string url = ServiceSettings::probeUrl;
    if (url.empty()) {
        if (action) action(false);
        co_return;
    }
    // The answer lands in shared state; the routine looks at it once per frame. (No capturing
    // lambda inside the co_await expression: GCC 12 destroys such temporaries twice.)
    struct Answer {
        bool finished = false;
        bool ok = false;
    };
    // Shared with the request's callback, so an answer that arrives after the routine is gone
    // still writes to live memory.
    auto answer = std::make_shared<Answer>();
    nudge::WebRequest::Get(url, ServiceSettings::probeTimeoutMs, [answer](const nudge::WebResult& r) {
        // The result is stored before finished is set, because the waiting loop takes finished as
        // the sign that ok can be read.
        answer->ok = r.Ok();
        answer->finished = true;
    });
    while (!answer->finished) co_await nudge::NextFrame();
    if (action) action(answer->ok);
}

} // namespace

bool Utility::ToBool(const char* val) {
    // Must come before the conversion, since building a std::string from a null pointer is
    // undefined.
    if (!val) throw ArgumentError("ToBool: the text is missing");
    return ToBool(std::string(val));
}

bool Utility::ToBool(const std::string& val) {
    std::string_view t = Trim(val);
    std::string lower;
    for (char c : t) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw FormatError(Quoted(val) + " is not true or false");
}

// A null text counts as blank here, unlike in ToBool, where it is an error.
int32_t Utility::ToInt(const char* val) { return val ? ToInt(std::string(val)) : 0; }

int32_t Utility::ToInt(const std::string& val) {
    return int32_t(
        ToWhole(val, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "a whole number"));
}

int64_t Utility::ToLong(const char* val) { return val ? ToLong(std::string(val)) : 0; }

int64_t Utility::ToLong(const std::string& val) {
    return ToWhole(val, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), "a whole number");
}

float Utility::ToFloat(const std::string& val) { return IsBlank(val) ? 0.0f : float(ParseReal(val)); }

double Utility::ToDouble(const std::string& val) { return IsBlank(val) ? 0.0 : ParseReal(val); }

std::vector<std::string> Utility::ToListString(const char* val) {
    return val ? ToListString(std::string(val)) : std::vector<std::string>{};
}

std::vector<std::string> Utility::ToListString(const std::string& val) {
    if (IsBlank(val)) return {};
    return Split(val, ';');
}

nudge::Vec3 Utility::ToVector3(const std::string& sVector) {
    if (IsBlank(sVector)) return {};
    std::string_view s = sVector;
    // The parentheses go only as a pair; with just one of them, as in "(1:2:3", it stays in its
    // piece and ToFloat raises FormatError.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<std::string> parts = Split(s, ':');
    if (parts.size() < 3) throw FormatError(Quoted(sVector) + " is not a vector x:y:z");
    // Each piece follows the blank rule, so "1::3" gives (1, 0, 3). Pieces after the third are
    // ignored.
    return {ToFloat(parts[0]), ToFloat(parts[1]), ToFloat(parts[2])};
}

std::string Utility::DictionaryToString(const TextDictionary& data) {
    std::string out;
    for (const auto& [key, value] : data) {
        // An empty out marks the first entry reliably, because each piece written holds at least
        // its "=".
        if (!out.empty()) out += ';';
        out += key + "=" + value;
    }
    return out;
}

TextDictionary Utility::StringToDictionary(const std::string& data) {
    TextDictionary out;
    if (data.empty()) return out;
    for (const std::string& piece : Split(data, ';')) {
        std::vector<std::string> kv = Split(piece, '=');
        // "a=" stays as an entry with an empty value, while "a=b=c" and the empty piece after a
        // closing ";" are dropped.
        if (kv.size() != 2) continue;
        if (!out.emplace(kv[0], kv[1]).second) throw ArgumentError("the key " + Quoted(kv[0]) + " occurs twice");
    }
    return out;
}

std::string Utility::ConvertToMetricPrefixNotation(float d) {
    static const char* const kLetters = "abcdefghijklmnopqrstuvwxyz";
    // Infinity would stay at or above 900 through every step of the loop below.
    if (!std::isfinite(d)) throw ArgumentError("ConvertToMetricPrefixNotation: the number must be finite");
    constexpr int kSuffixes = 57;
    int i = 0;
    // Steps start at 900, not 1000, so 950 becomes "0.9k". Dividing by 100, cutting and dividing
    // by 10 keeps one decimal: 1550 goes to 15 and then 1.5. The largest float needs 12 steps,
    // well under the bound.
    while (i < kSuffixes && d >= 900.0f) {
        ++i;
        d = std::floor(d / 100.0f) / 10.0f;
    }
    std::string suffix;
    if (i == 1) suffix = "k";
    if (i == 2) suffix = "M";
    if (i == 3) suffix = "B";
    if (i == 4) suffix = "T";
    if (i >= 5 && i < kSuffixes) {
        // Two-letter suffixes follow "T": step 5 gives "aa", step 30 "az" and step 31 "ba".
        int n = i - 5;
        suffix = std::string(1, n < 26 ? 'a' : 'b') + kLetters[n % 26];
    }
    char text[64];
    // Whole results lose their decimal, so 2000 gives "2k". Input below 900 skips the loop and is
    // rounded by printf instead of cut: 12.37 gives "12.4".
    if (d != std::floor(d))
        std::snprintf(text, sizeof text, "%.1f", double(d));
    else
        std::snprintf(text, sizeof text, "%.0f", double(d));
    return text + suffix;
}

int Utility::GetRandomValueExceptArray(int min, int max, const std::vector<int>& numbersToExclude) {
    if (max < min) throw ArgumentError("GetRandomValueExceptArray: max is below min");
    std::vector<int> candidates;
    // Collecting the allowed values first keeps the draw uniform and lets an exhausted range be
    // noticed. With min equal to max the list is empty and the call throws. Time and memory grow
    // with the range, so keep it small.
    for (int v = min; v < max; ++v) {
        bool excluded = false;
        for (int x : numbersToExclude) excluded = excluded || x == v;
        if (!excluded) candidates.push_back(v);
    }
    if (candidates.empty()) throw ArgumentError("GetRandomValueExceptArray: every candidate is excluded");
    std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(generator)];
}

void Utility::RunAfterDelay(nudge::Behaviour* go, float runAfterSeconds, std::function<void()> callback) {
    RunAfterDelayAndReturnCoroutine(go, runAfterSeconds, std::move(callback));
}

nudge::RoutineId Utility::RunAfterDelayAndReturnCoroutine(nudge::Behaviour* go, float runAfterSeconds,
                                                          std::function<void()> callback) {
    // A null go is treated like an inactive one: the callback is dropped uncalled.
    if (!go || !go->IsActiveAndEnabled()) return 0;
    return go->StartRoutine(DelayThen(runAfterSeconds, std::move(callback)));
}

nudge::Routine Utility::RunAfterDelay(float afterSeconds, std::function<void()> callback) {
    return DelayThen(afterSeconds, std::move(callback));
}

bool Utility::HasNetworkRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // IPv4 table: a header line, then "Iface Destination Gateway Flags ...".
    bool header = true;
    for (const std::string& line : Split(ipv4Routes, '\n')) {
        // The header has to be skipped: its fourth column, "Flags", starts with the hex digit F,
        // so it would read as 15, have the up bit and count as a route.
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string_view> c = Columns(line);
        // The size test also disposes of the empty piece after the table's last newline.
        if (c.size() >= 4 && UsableRoute(c[0], c[3])) return true;
    }
    // IPv6 table (no header): "dest plen src plen next-hop metric refcnt use flags iface".
    for (const std::string& line : Split(ipv6Routes, '\n')) {
        std::vector<std::string_view> c = Columns(line);
        if (c.size() >= 10 && UsableRoute(c[9], c[8])) return true;
    }
    return false;
}

void Utility::SetReachabilityOverride(std::string_view mode) { ReachabilityOverride() = std::string(mode); }

bool Utility::IsInternetAvailable() {
    // Any mode other than "on" and "off", the empty default included, falls through to the real
    // check.
    const std::string& mode = ReachabilityOverride();
    if (mode == "on") return true;
    if (mode == "off") return false;
#ifdef __EMSCRIPTEN__
    // A page sees no routing table; the browser knows whether the device is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    return HasNetworkRoute(ReadWhole("/proc/net/route"), ReadWhole("/proc/net/ipv6_route"));
#endif
}

nudge::Routine Utility::checkInternetConnection(std::function<void(bool)> action) {
    return ProbeRoutine(std::move(action));
}

void Utility::Initialize() {
    // Set without looking at the device; only the other flag depends on the screen, as measured at
    // this moment.
    s_isOldIphone = true;
    s_isIphoneX = IsiPhoneX();
}

bool Utility::IsiPhoneX() {
    nudge::ScreenSize s = nudge::Device::GetScreenSize();
    return s.width == 1125 && s.height == 2436;
}

float Utility::ScreenRatio() {
    nudge::ScreenSize s = nudge::Device::GetScreenSize();
    float w = float(s.width), h = float(s.height);
    if (w == h) return w / h;
    return w < h ? w / h : h / w;
}

float Utility::AspectRatio() {
    // Zero means not yet measured. A later rotation or resize is not noticed, here or in
    // IsUltraWide.
    if (s_aspectRatio == 0.0f) {
        nudge::ScreenSize s = nudge::Device::GetScreenSize();
        s_aspectRatio = float(s.width) / float(s.height);
    }
    return s_aspectRatio;
}

bool Utility::IsUltraWide() {
    double r = AspectRatio();
    // Folds landscape onto portrait: 2340 x 1080 gives 2.17, then 0.46, and counts as ultra-wide.
    if (r > 1.0) r = 1.0 / r;
    return r < 0.56;
}

// Measured anew on each call, unlike AspectRatio, so it follows a change of screen size.
float Utility::DeviceAspectRatio() {
    nudge::ScreenSize s = nudge::Device::GetScreenSize();
    return float(s.height) / float(s.width);
}

std::string Utility::TrimBundleVersionString(const std::string& str) {
    std::string out;
    // White space inside the text stays. Different versions can give the same result: "1.12" and
    // "11.2" both become "112".
    for (char c : Trim(str))
        if (c != '.') out += c;
    return out;
}

void Utility::RecreateDirectory(const std::string& /*path*/) {}

} // namespace monetization
