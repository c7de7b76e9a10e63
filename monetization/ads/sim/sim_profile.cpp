/*
 * Turns JSON text into a SimProfile and holds the profile in use together with the random
 * generator that Roll draws from. LoadFile parses the file, FromJson checks it and fills a fresh
 * profile through Reader, and only a fully accepted result replaces the current one and reseeds
 * the generator. Checking stops at the first fault, and the false travels up through the callers
 * with the message already written.
 */
#include "monetization/ads/sim/sim_profile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace monetization {

namespace {

using nlohmann::json;

// Holds references only, so the source name and the error text must outlive it; FromJson creates
// one on its stack for a single document.
struct Reader {
    const std::string& where;
    std::string& error;

    // Always returns false, so a check can fail and report in one return statement. A message
    // reads like "ads.json: /admob/banner/fillRate: expected a number from 0 to 1".
    bool Fail(const std::string& at, const std::string& what) {
        error = where + ": " + at + ": " + what;
        return false;
    }
    // Both bounds are allowed, and out keeps its old value on failure. The finite test matters for
    // NaN, which would slip past both comparisons.
    bool Number(const json& v, const std::string& at, double lo, double hi, double& out) {
        if (!v.is_number()) return Fail(at, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream m;
            m << "expected a number from " << lo << " to " << hi;
            return Fail(at, m.str());
        }
        out = d;
        return true;
    }
    bool Bool(const json& v, const std::string& at, bool& out) {
        if (!v.is_boolean()) return Fail(at, "expected true or false");
        out = v.get<bool>();
        return true;
    }
    // Overwrites only the settings present and leaves the others as they were, which lets an SDK
    // object refine what a top-level format has set. Unknown keys are errors, so a misspelt
    // setting cannot pass unnoticed. After a failure f may be partly filled.
    bool Format(const json& v, const std::string& at, SimFormatProfile& f) {
        if (!v.is_object()) return Fail(at, "expected an object of format settings");
        for (const auto& [key, value] : v.items()) {
            const std::string p = at + "/" + key;
            bool ok;
            if (key == "fillRate")
                ok = Number(value, p, 0.0, 1.0, f.fillRate);
            else if (key == "loadSeconds")
                ok = Number(value, p, 0.0, 3600.0, f.loadSeconds);
            else if (key == "showFailureRate")
                ok = Number(value, p, 0.0, 1.0, f.showFailureRate);
            else if (key == "closes")
                ok = Bool(value, p, f.closes);
            else if (key == "revenue")
                ok = Number(value, p, 0.0, 1000.0, f.revenue);
            else if (key == "closeAfterSeconds")
                ok = Number(value, p, 0.0, 3600.0, f.closeAfterSeconds);
            else
                return Fail(p,
                            "unknown format setting (known: fillRate, loadSeconds, showFailureRate, closes, "
                            "revenue, closeAfterSeconds)");
            if (!ok) return false;
        }
        return true;
    }
    // The format keys of an SDK object or of the top level (which applies to both SDKs).
    bool FormatKey(const std::string& key, const json& value, const std::string& at, SimSdkProfile& sdk,
                   bool& handled) {
        SimFormatProfile* f = key == "banner"         ? &sdk.banner
                              : key == "mrec"         ? &sdk.mrec
                              : key == "interstitial" ? &sdk.interstitial
                              : key == "rewarded"     ? &sdk.rewarded
                              : key == "appOpen"      ? &sdk.appOpen
                                                      : nullptr;
        // A key that names no format is not a fault here: the result is true with handled false,
        // and the caller goes on to its own keys. False therefore always means a bad format
        // object.
        handled = f != nullptr;
        return !f || Format(value, at, *f);
    }
    bool Sdk(const json& v, const std::string& at, SimSdkProfile& sdk) {
        if (!v.is_object()) return Fail(at, "expected an object of SDK settings");
        for (const auto& [key, value] : v.items()) {
            const std::string p = at + "/" + key;
            bool handled = false;
            if (!FormatKey(key, value, p, sdk, handled)) return false;
            if (handled) continue;
            if (key == "initSuccess") {
                if (!Bool(value, p, sdk.initSuccess)) return false;
            } else if (key == "initSeconds") {
                if (!Number(value, p, 0.0, 3600.0, sdk.initSeconds)) return false;
            } else {
                return Fail(p,
                            "unknown SDK setting (known: initSuccess, initSeconds, banner, mrec, interstitial, "
                            "rewarded, appOpen)");
            }
        }
        return true;
    }
    bool Status(const json& v, const std::string& at, std::string& out) {
        if (!v.is_string()) return Fail(at, "expected a text");
        const std::string s = v.get<std::string>();
        if (s != "Unknown" && s != "NotRequired" && s != "Required" && s != "Obtained")
            return Fail(at, "expected \"Unknown\", \"NotRequired\", \"Required\" or \"Obtained\"");
        out = s;
        return true;
    }
    bool Consent(const json& v, const std::string& at, SimConsentProfile& c) {
        if (!v.is_object()) return Fail(at, "expected an object of consent settings");
        for (const auto& [key, value] : v.items()) {
            const std::string p = at + "/" + key;
            bool ok;
            if (key == "status")
                ok = Status(value, p, c.status);
            else if (key == "statusAfterForm")
                ok = Status(value, p, c.statusAfterForm);
            else if (key == "formAvailable")
                ok = Bool(value, p, c.formAvailable);
            else if (key == "updateError")
                ok = Bool(value, p, c.updateError);
            else if (key == "formLoadError")
                ok = Bool(value, p, c.formLoadError);
            else if (key == "dismissError")
                ok = Bool(value, p, c.dismissError);
            else
                return Fail(p,
                            "unknown consent setting (known: status, statusAfterForm, formAvailable, "
                            "updateError, formLoadError, dismissError)");
            if (!ok) return false;
        }
        return true;
    }
};

} // namespace

// Reset and LoadFile assign into this one object, so a reference to it stays valid and sees the
// new values.
SimProfile& SimProfile::Current() {
    static SimProfile profile;
    return profile;
}

std::mt19937& SimProfile::Random() {
    // Starts from the same seed as a default profile, so draws made before any load match those
    // after Reset.
    static std::mt19937 random(1u);
    return random;
}

void SimProfile::Reset() {
    Current() = SimProfile{};
    Random().seed(Current().seed);
}

// The generator yields whole 32-bit values, and dividing by 2^32 keeps the result below 1:
// 2147483648 gives 0.5, and the largest value, 4294967295, stays just under 1.
double SimProfile::Roll() { return double(Random()()) / 4294967296.0; }

bool SimProfile::FromJson(const json& doc, const std::string& where, SimProfile& out, std::string& error) {
    Reader r{where, error};
    if (!doc.is_object()) return r.Fail("/", "expected a JSON object such as {\"interstitial\": {\"fillRate\": 0.5}}");
    SimProfile p;
    // Top-level formats apply to both SDKs; the SDK objects may then differ.
    for (const auto& [key, value] : doc.items()) {
        bool handled = false;
        if (!r.FormatKey(key, value, "/" + key, p.admob, handled)) return false;
        // The result can be ignored: the same value has just passed the same checks for admob.
        if (handled) r.FormatKey(key, value, "/" + key, p.max, handled);
    }
    // A second pass is needed because the JSON object iterates in key order, where "admob" comes
    // before "banner"; in one pass the general format would overwrite the specific one. With
    // banner fillRate 0.9 at the top and 0.2 inside admob, admob ends with 0.2 and max with 0.9.
    for (const auto& [key, value] : doc.items()) {
        const std::string at = "/" + key;
        bool ok = true;
        // Read in the first pass; without this skip they would end in the unknown-setting error
        // below.
        if (key == "banner" || key == "mrec" || key == "interstitial" || key == "rewarded" || key == "appOpen")
            continue;
        if (key == "admob")
            ok = r.Sdk(value, at, p.admob);
        else if (key == "max")
            ok = r.Sdk(value, at, p.max);
        else if (key == "consent")
            ok = r.Consent(value, at, p.consent);
        else if (key == "currency") {
            if (!value.is_string() || value.get<std::string>().size() != 3)
                return r.Fail(at, "expected a 3-letter currency code");
            p.currency = value.get<std::string>();
        } else if (key == "seed") {
            // Negative numbers and fractions are not stored as unsigned and fail here, even 5.0.
            // The upper limit makes the narrowing to 32 bits lossless.
            if (!value.is_number_unsigned() || value.get<uint64_t>() > 0xFFFFFFFFull)
                return r.Fail(at, "expected a whole number from 0 to 4294967295");
            p.seed = uint32_t(value.get<uint64_t>());
        } else if (key == "viewerClosesAfter") {
            // Set for null as well, so a profile that asks for closing by hand differs from one
            // that leaves the setting out, though both hold -1.
            p.viewerGiven = true;
            if (value.is_null())
                p.viewerClosesAfter = -1.0;
            else
                ok = r.Number(value, at, -1.0, 3600.0, p.viewerClosesAfter);
        } else if (key == "kind") {
            if (value != "adProfile") return r.Fail(at, "expected \"adProfile\"");
        } else if (key == "comment") {
            // free text for the profile's author
        } else {
            return r.Fail(at,
                          "unknown setting (known: admob, max, consent, currency, seed, viewerClosesAfter, "
                          "banner, mrec, interstitial, rewarded, appOpen, kind, comment)");
        }
        if (!ok) return false;
    }
    // The only write to out, so a rejected document leaves the caller's profile untouched.
    out = p;
    return true;
}

// Malformed text gives a discarded value instead of an exception, and that is no object. The
// object test must come first, because value() throws on other types; a missing kind reads as null
// and does not match.
bool SimProfile::IsProfileText(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    return doc.is_object() && doc.value("kind", json()) == "adProfile";
}

bool SimProfile::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the ad simulation profile";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    SimProfile p;
    if (!FromJson(doc, path, p, error)) return false;
    Current() = p;
    // Reseeding starts the sequence over, so loading the same file again replays the same draws.
    Random().seed(p.seed);
    return true;
}

} // namespace monetization
