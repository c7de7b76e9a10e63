#pragma once
// Facts about the device and the build, and opening links in the browser or the store.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/mem_info.h"

namespace nudge {

/// Size of the screen in pixels.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

class Device {
public:
    // --- links --------------------------------------------------------------------------------
    /// True for links the game may open: http:// and https:// with a host, and the store links
    /// market:// and itms-apps://. No blanks or control characters, at most 2048 characters.
    static bool IsAllowedUrl(std::string_view url);
    /// Opens an allowed link in the browser or store (SDL_OpenURL starts the desktop's opener
    /// directly, never through a shell). Others are refused with a warning. False when refused or
    /// the opener failed. In headless runs (SDL_VIDEODRIVER dummy or offscreen) nothing is
    /// launched; the link is only recorded.
    static bool OpenUrl(const std::string& url);
    /// Replaces the opener (tests, other platforms); it returns false on failure. Empty restores SDL.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    /// Every link that passed the allow-list, in order.
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();

    // --- facts ----------------------------------------------------------------------------
    /// The screen's size in pixels (the window sets it; 540 x 960 until then).
    static ScreenSize GetScreenSize();
    static void SetScreenSize(ScreenSize size);
    /// Memory of the machine from the kernel's memory file; empty when it cannot be read.
    static std::optional<MemInfo> Memory();
    /// Total memory in megabytes (0 when unknown).
    static double TotalMemoryMb();
    /// Available memory in megabytes (0 when unknown).
    static double AvailableMemoryMb();
    /// True in builds without NDEBUG (debug builds).
    static bool IsDebugBuild();
    /// The application's package identifier: the environment variable NUDGE_PACKAGE_ID when set,
    /// else the configured one, else "com.vandrel.nudge".
    static std::string PackageId();
    static void SetPackageId(std::string id);
};

} // namespace nudge
