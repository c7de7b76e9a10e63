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
    std::string config = configUrl, probe = probeUrl;
    int64_t probeTimeout = probeTimeoutMs;
    for (const auto& [key, value] : doc.items()) {
        if (key == "configUrl" || key == "probeUrl") {
            if (!value.is_string()) {
                error = path + ": /" + key + ": expected a text (an http or https address, or \"\" for none)";
                return false;
            }
            (key == "configUrl" ? config : probe) = value.get<std::string>();
        } else if (key == "probeTimeoutMs") {
            if (!value.is_number_integer() || value.get<int64_t>() < 1) {
                error = path + ": /probeTimeoutMs: expected a whole number of milliseconds above 0";
                return false;
            }
            probeTimeout = value.get<int64_t>();
        } else {
            error = path + ": /" + key + ": unknown setting (known: configUrl, probeUrl, probeTimeoutMs)";
            return false;
        }
    }
    configUrl = config;
    probeUrl = probe;
    probeTimeoutMs = probeTimeout;
    return true;
}

void ServiceSettings::Reset() {
    configUrl.clear();
    probeUrl.clear();
    probeTimeoutMs = 5000;
    dataFolder.clear();
    fetchTimeoutOverrideMs = 0;
}

} // namespace monetization
