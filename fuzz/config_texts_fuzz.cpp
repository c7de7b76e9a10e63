// libFuzzer target over the configuration texts the game reads: the settings file, the kept
// (activated) configuration document, a fetched document's values, and the stored texts that
// the configuration loader parses into the RemoteConfig record. The first byte picks which;
// the rest is the text.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/scoped_prefs.h"
#include "monetization/config/game_constants.h"
#include "monetization/config/remote_config.h"
#include "monetization/config/remote_config_loader.h"
#include "monetization/config/remote_config_service.h"
#include "monetization/config/service_settings.h"
#include "monetization/utils/utility.h"

namespace {

using monetization::RemoteConfigLoader;
using monetization::RemoteConfigService;
using monetization::ServiceSettings;
using monetization::Utility;

// A folder of this process's own, removed at exit (kept alive past every static destructor).
const std::string& DataFolder() {
    static const std::string* folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "nudge-fuzz-config-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        auto* kept = new std::string(tmpl);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(DataFolder(), ec);
        });
        return kept;
    }();
    return *folder;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every parse of Utility on one text; the exceptions their contracts name are the answers.
void ParseAllWays(const std::string& text) {
    auto tryParse = [](auto f) {
        try {
            f();
        } catch (const monetization::FormatError&) {
        } catch (const monetization::ArgumentError&) {}
    };
    tryParse([&] { (void)Utility::ToBool(text); });
    tryParse([&] { (void)Utility::ToInt(text); });
    tryParse([&] { (void)Utility::ToLong(text); });
    tryParse([&] { (void)Utility::ToFloat(text); });
    tryParse([&] { (void)Utility::ToDouble(text); });
    tryParse([&] { (void)Utility::ToListString(text); });
    tryParse([&] { (void)Utility::ToVector3(text); });
    tryParse([&] { (void)Utility::StringToDictionary(text); });
}

// The kept document (or a fetched document's values) read at start-up, then copied into the
// store and the record as the loading scene does.
void LoadDocument(const std::string& text) {
    nudge::ScopedPrefs prefs;
    monetization::RemoteConfig::ResetToInitialValues();
    WriteText(RemoteConfigService::ActivatedFile(DataFolder()), text);
    RemoteConfigService& service = RemoteConfigService::DefaultInstance();
    service.Reset();
    for (const auto& [key, value] : service.Activated().items()) {
        auto v = service.GetValue(key);
        ParseAllWays(v.StringValue());
        (void)v.LongValue();
    }
    RemoteConfigLoader::AssignLocalDefaults();
    RemoteConfigLoader::ApplyFirebaseFetchedData(service);
    (void)RemoteConfigLoader::Summary(13);
    std::error_code ec;
    std::filesystem::remove(RemoteConfigService::ActivatedFile(DataFolder()) + ".corrupt", ec);
}

// Stored values: "key=text" lines stored as texts, "key=#number" as ints, then loaded into the
// record.
void LoadStoredTexts(const std::string& text) {
    nudge::ScopedPrefs prefs;
    monetization::RemoteConfig::ResetToInitialValues();
    RemoteConfigLoader::AssignLocalDefaults();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(eq + 1, 1, "#") == 0)
            nudge::Prefs::SetInt(line.substr(0, eq), int(std::strtol(line.c_str() + eq + 2, nullptr, 10)));
        else if (eq != std::string::npos)
            nudge::Prefs::SetString(line.substr(0, eq), line.substr(eq + 1));
        ParseAllWays(line.substr(eq == std::string::npos ? 0 : eq + 1));
        start = end + 1;
    }
    RemoteConfigLoader::LoadLocalConfigs();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool setup = [] {
        nudge::Log::SetSink([](nudge::LogLevel, std::string_view) {});
        ServiceSettings::dataFolder = DataFolder();
        return true;
    }();
    (void)setup;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            const std::string file = DataFolder() + "/" + ServiceSettings::kFileName;
            WriteText(file, text);
            std::string error;
            ServiceSettings::LoadFile(file, error);
            ServiceSettings::configUrl.clear();
            ServiceSettings::probeUrl.clear();
            break;
        }
        case 1: LoadDocument(text); break;
        case 2: LoadDocument("{\"fetchTime\": 1, \"values\": " + text + "}"); break;
        default: LoadStoredTexts(text); break;
    }
    return 0;
}
