/*
 * Filters links before they leave the game, and answers questions about the screen, memory and
 * build. OpenUrl checks a link, records it and only then hands it to the custom opener or to SDL,
 * so the record also holds links whose opening failed. The settings and the record share one
 * static State, reached through S() and used without a lock.
 */
#include "engine/device/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/log/log.h"

namespace nudge {

namespace {

constexpr const char* kDefaultPackageId = "com.vandrel.nudge";
constexpr size_t kMaxUrlLength = 2048;

struct State {
    Device::UrlOpener opener;
    std::vector<std::string> opened;
    ScreenSize screen;
    std::string packageId;
};

// Built on the first call, so static initialisers in other files can already use it.
State& S() {
    static State s;
    return s;
}

// Only s is lowered, so the prefix must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool Headless() {
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return v && (std::string_view(v) == "dummy" || std::string_view(v) == "offscreen");
}

bool SdlOpen(const std::string& url) {
    // Returns true, so callers in a headless run see the link as opened.
    if (Headless()) {
        Log::Info("device: headless run, not launching " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("device: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

bool Device::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Blanks, control characters and bytes outside ASCII (a browser or store may read them
        // differently from us); backslashes, which some parsers take for a slash.
        if (u <= 0x20 || u >= 0x7f || c == '\\') return false;
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        // Without a path, query or fragment this is npos and substr takes the whole rest as the
        // host. An @ after the host part is allowed, since only the host is searched.
        size_t hostEnd = rest.find_first_of("/?#");
        std::string_view host = rest.substr(0, hostEnd);
        // No user name or password before the host ("https://shop.example@evil/" goes to evil).
        return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
    }
    // Store links have no host to check; something must merely follow the scheme.
    for (std::string_view scheme : {"market://", "itms-apps://"})
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return false;
}

bool Device::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("device: refusing to open \"" + url +
                     "\": only http, https, market and itms-apps links are opened");
        return false;
    }
    State& s = S();
    s.opened.push_back(url);
    return s.opener ? s.opener(url) : SdlOpen(url);
}

void Device::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }
const std::vector<std::string>& Device::OpenedUrls() { return S().opened; }
void Device::ClearOpenedUrls() { S().opened.clear(); }

ScreenSize Device::GetScreenSize() { return S().screen; }

void Device::SetScreenSize(ScreenSize size) {
    // A size with a side of 0 or less is ignored as a whole, and the previous size stays.
    if (size.width > 0 && size.height > 0) S().screen = size;
}

std::optional<MemInfo> Device::Memory() { return MemInfo::Read(); }

double Device::TotalMemoryMb() {
    auto m = Memory();
    return m ? m->TotalMb() : 0.0;
}

double Device::AvailableMemoryMb() {
    auto m = Memory();
    return m ? m->AvailableMb() : 0.0;
}

bool Device::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::string Device::PackageId() {
    // Read on each call and stronger than SetPackageId; a variable that is set but empty counts as
    // unset.
    if (const char* env = std::getenv("NUDGE_PACKAGE_ID"); env && *env) return env;
    const std::string& set = S().packageId;
    return set.empty() ? std::string(kDefaultPackageId) : set;
}

// An empty id brings the default back.
void Device::SetPackageId(std::string id) { S().packageId = std::move(id); }

} // namespace nudge
