/*
 * Merges a JSON settings file into the process-wide settings, all or nothing: values are checked
 * into local copies first and assigned together only after the last key has passed. Keys the file
 * leaves out keep what they had, since the copies start from the current values. Reset puts the
 * start values back.
 */
#include "monetization/config/service_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace monetization {

bool ServiceSettings::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = path + ": expected a JSON object such as {\"configUrl\": \"http://127.0.0.1:8765/config.json\"}";
        return false;
    }
    std::string config = configUrl, probe = probeUrl, profile = adProfile, network = adNetwork;
    int64_t probeTimeout = probeTimeoutMs;
    for (const auto& [key, value] : doc.items()) {
        if (key == "configUrl" || key == "probeUrl") {
            if (!value.is_string()) {
                error = path + ": /" + key + ": expected a text (an http or https address, or \"\" for none)";
                return false;
            }
            (key == "configUrl" ? config : probe) = value.get<std::string>();
        } else if (key == "probeTimeoutMs") {
            // A number written as 5.0 counts as a fraction and is refused, as is 0.
            if (!value.is_number_integer() || value.get<int64_t>() < 1) {
                error = path + ": /probeTimeoutMs: expected a whole number of milliseconds above 0";
                return false;
            }
            probeTimeout = value.get<int64_t>();
        } else if (key == "adProfile") {
            if (!value.is_string()) {
                error = path + ": /adProfile: expected a text (a profile file or a profile name such as \"flaky\")";
                return false;
            }
            profile = value.get<std::string>();
        } else if (key == "adNetwork") {
            if (!value.is_string() || (value != "max" && value != "editor")) {
                error = path + ": /adNetwork: expected \"max\" or \"editor\"";
                return false;
            }
            network = value.get<std::string>();
        } else {
            // An unknown key fails the whole file, so a misspelt name does not go unnoticed. A new
            // setting needs a branch above and its name in this list.
            error = path + ": /" + key +
                    ": unknown setting (known: configUrl, probeUrl, probeTimeoutMs, adProfile, adNetwork)";
            return false;
        }
    }
    // Nothing from here on can be refused, so an early return above leaves every setting as it
    // was.
    configUrl = config;
    probeUrl = probe;
    probeTimeoutMs = probeTimeout;
    adProfile = profile;
    adNetwork = network;
    return true;
}

// Repeats the initial values from the header by hand; a default changed there has to be changed
// here as well.
void ServiceSettings::Reset() {
    configUrl.clear();
    probeUrl.clear();
    probeTimeoutMs = 5000;
    dataFolder.clear();
    fetchTimeoutOverrideMs = 0;
    adProfile.clear();
    adNetwork.clear();
}

} // namespace monetization
